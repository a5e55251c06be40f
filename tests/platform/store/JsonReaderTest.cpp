/*
 * Pins down a strict JSON parser: what it accepts, which value kinds it produces, and the wording
 * and position of its refusals. ParseJson throws a JsonError, TryParseJson hands the same kind of
 * message back in a Result, and both begin it with the document name given by the caller. Depth
 * and size limits come in with the call.
 */
#include "platform/store/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace pw {
namespace {

// Turns the thrown message into a return value. Accepted text gives "(accepted)", which matches no
// expected message, so a missing refusal shows up as a plain mismatch.
std::string Refusal(const std::string& text, const JsonLimits& limits = {}) {
    try {
        ParseJson(text, "doc.json", limits);
    } catch (const JsonError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(JsonReaderTest, ReadsStrictJsonKeepingKeyOrderAndNumberKinds) {
    const auto j = ParseJson(
        R"( {"b": [1, -2, 18446744073709551615, 2.5, 1e-400], "a": "\u00e9\ud83d\ude00\n", "c": null} )",
        "doc.json");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.begin().key(), "b") << "document order is kept";
    EXPECT_TRUE(j["b"][0].is_number_integer());
    EXPECT_EQ(j["b"][1].get<int>(), -2);
    // 18446744073709551615 is 2^64 - 1, the largest value an unsigned 64-bit integer holds, so it
    // must not fall back to a double.
    EXPECT_TRUE(j["b"][2].is_number_unsigned());
    EXPECT_DOUBLE_EQ(j["b"][3].get<double>(), 2.5);
    EXPECT_EQ(j["b"][4].get<double>(), 0.0) << "too small to tell from zero reads as zero";
    EXPECT_EQ(j["a"].get<std::string>(), "\xc3\xa9\xf0\x9f\x98\x80\n");
    EXPECT_TRUE(j["c"].is_null());
    EXPECT_EQ(ParseJson("99999999999999999999999", "doc.json").get<double>(), 1e23)
        << "beyond 64 bits: a double";
}

TEST(JsonReaderTest, RefusalsNameTheProblemAndWhereItIs) {
    // 200 opening brackets and no closing ones: the 65th passes the default depth of 64, so the
    // depth message comes before the missing end is noticed.
    const std::string deep(200, '[');
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"syntax", "{\n  \"a\": }",
         "doc.json: not valid JSON: parse error: unexpected '}' at line 2, column 8"},
        {"end of input", "",
         "doc.json: not valid JSON: parse error: unexpected end of input at line 1, column 1"},
        {"trailing text", "{} {}",
         "doc.json: not valid JSON: unexpected text after the end of the document at line 1, column 4"},
        {"trailing comma", "[1,]",
         "doc.json: not valid JSON: parse error: unexpected ']' at line 1, column 4"},
        {"duplicate key", "{\"x\": 1,\n \"x\": 2}",
         "doc.json: not valid JSON: duplicate key \"x\" at line 2, column 2"},
        {"beyond double", "[1e999]",
         "doc.json: not valid JSON: number out of range: 1e999 at line 1, column 2"},
        {"beyond double, negative", "[-2e308]",
         "doc.json: not valid JSON: number out of range: -2e308 at line 1, column 2"},
        {"deep nesting", deep, "doc.json: not valid JSON: nested deeper than 64 levels at line 1, column 65"},
        {"invalid UTF-8", "\"a\xff\"",
         "doc.json: not valid JSON: parse error: invalid UTF-8 in a string at line 1, column 3"},
        {"overlong UTF-8", "\"\xc0\xaf\"",
         "doc.json: not valid JSON: parse error: invalid UTF-8 in a string at line 1, column 2"},
        {"lone surrogate", R"("\udc00")",
         "doc.json: not valid JSON: parse error: lone low surrogate in \\u escape at line 1, column 2"},
        {"raw newline in a string", "\"a\nb\"",
         "doc.json: not valid JSON: parse error: control character in a string"},
        {"leading zero", "[01]", "doc.json: not valid JSON: parse error: unexpected '1' at line 1, column 3"},
        {"bare word", "nul", "doc.json: not valid JSON: parse error: invalid literal at line 1, column 1"},
        {"NUL byte", std::string("[1,\0]", 5),
         "doc.json: not valid JSON: parse error: unexpected byte 0x00 at line 1, column 4"},
    };
    // rfind from position 0 can match only at the start, so this is a prefix test and rows may
    // leave off the tail of a message.
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.text).rfind(c.message, 0), 0u) << c.what << ": " << Refusal(c.text);
}

TEST(JsonReaderTest, LimitsAreTheCallers) {
    // A depth equal to the limit is allowed: [[1]] passes with 2, and the third bracket of [[[1]]]
    // is refused at column 3.
    EXPECT_EQ(Refusal("[[[1]]]", {.maxDepth = 2}),
              "doc.json: not valid JSON: nested deeper than 2 levels at line 1, column 3");
    EXPECT_NO_THROW(ParseJson("[[1]]", "doc.json", {.maxDepth = 2}));
    EXPECT_EQ(Refusal("[1, 2]", {.maxBytes = 5}),
              "doc.json: not valid JSON: the text is 6 bytes, more than the limit of 5");
    const Result<nlohmann::ordered_json> out = TryParseJson("{", "remote config");
    EXPECT_FALSE(out);
    EXPECT_EQ(out.error.rfind("remote config: not valid JSON: parse error: unexpected end of input", 0), 0u)
        << out.error;
}

TEST(JsonReaderTest, AnObjectOfManyKeysParsesInLinearTime) {
    // 300,000 keys: quadratic insertion would take minutes; this is a fraction of a second.
    std::string text = "{";
    for (int i = 0; i < 300000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    text += "}";
    const auto j = ParseJson(text, "doc.json");
    EXPECT_EQ(j.size(), 300000u);
    EXPECT_EQ(std::prev(j.end()).key(), "k299999");
}

}  // namespace
}  // namespace pw
