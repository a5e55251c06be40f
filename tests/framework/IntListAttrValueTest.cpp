/*
 * Checks an integer list that lives in PlayerPrefs as one text with "|" between the values. Init
 * parses the stored text, or the default if the key is absent, and writes the clean form back.
 * Later operations change the list in memory, rewrite the text and fire onChanged once. The
 * fixture collects the notified lists in seen and reads the raw text through Stored, so memory,
 * storage and notifications can be compared.
 */
#include "framework/IntListAttrValue.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Engine.h"
#include "platform/store/PlayerPrefs.h"

namespace pw {
namespace {

using List = std::vector<int>;
constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();

class IntListAttrValueTest : public testing::Test {
protected:
    // Members are built top down, so the engine exists before the list and outlives it.
    Engine engine;
    IntListAttrValue list{"list", ""};
    std::vector<List> seen;

    void Spy() {
        list.onChanged.Add(this, [this](const List& v) { seen.push_back(v); });
    }
    void InitFrom(const std::string& stored) {
        PlayerPrefs::SetString("list", stored);
        list.Init();
    }
    // The fallback tells a missing key from an empty list, which is stored as "".
    static std::string Stored() { return PlayerPrefs::GetString("list", "<absent>"); }
};

TEST_F(IntListAttrValueTest, InitReadsForgivinglyAndRewritesTheCleanForm) {
    struct Case {
        const char* stored;
        List expected;
        const char* rewritten;
    };
    // Empty pieces vanish, but a piece that is no valid int becomes 0 and keeps its place: "1||x|
    // 4" gives 1, 0, 4. Out-of-range numbers also become 0 instead of being clamped.
    const Case cases[] = {
        {"0|3|7", {0, 3, 7}, "0|3|7"},
        {"2|2|5", {2, 2, 5}, "2|2|5"},
        {"", {}, ""},
        {"|", {}, ""},
        {"7|abc|9", {7, 0, 9}, "7|0|9"},
        {"1||x| 4", {1, 0, 4}, "1|0|4"},
        {" -12 |+5|\t8\n", {-12, 5, 8}, "-12|5|8"},
        {"007|-0", {7, 0}, "7|0"},
        {"2147483647|-2147483648|2147483648|-99999999999", {kMax, kMin, 0, 0}, "2147483647|-2147483648|0|0"},
        {"+-5|--1|1 2|0x10|5.0|+|-", {0, 0, 0, 0, 0, 0, 0}, "0|0|0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        seen.clear();
        // One list serves all cases. Without this removal the listeners would pile up, and the
        // second case would record two notifications.
        list.onChanged.Remove(this);
        Spy();
        InitFrom(c.stored);
        EXPECT_EQ(list.Value(), c.expected) << '"' << c.stored << '"';
        EXPECT_EQ(Stored(), c.rewritten) << '"' << c.stored << '"';
        EXPECT_EQ(seen, std::vector<List>{c.expected}) << '"' << c.stored << '"';  // told once
    }
}

TEST_F(IntListAttrValueTest, AbsentKeyUsesTheDefaultText) {
    IntListAttrValue withDefault("other", "4| 4|x");
    withDefault.Init();
    EXPECT_EQ(withDefault.Value(), (List{4, 4, 0}));
    EXPECT_EQ(PlayerPrefs::GetString("other", ""), "4|4|0");
}

TEST_F(IntListAttrValueTest, EachOperationSavesAndNotifies) {
    InitFrom("3|1");
    // Spying starts after Init, so seen holds only what the steps cause.
    Spy();
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* stored;
    };
    // The steps share one list, so each expected text builds on the step before and their order
    // matters.
    const Step steps[] = {
        {"Add keeps duplicates", [&] { list.Add(3); }, "3|1|3"},
        {"Add negative", [&] { list.Add(-2); }, "3|1|3|-2"},
        {"Remove takes the first match", [&] { list.Remove(3); }, "1|3|-2"},
        {"Remove of an absent value still rewrites",
         [&] {
             // The stored text is spoiled behind the list's back; it can only recover if Remove
             // writes even when 42 is not found.
             PlayerPrefs::SetString("list", "junk");
             list.Remove(42);
         },
         "1|3|-2"},
        {"Add", [&] { list.Add(1); }, "1|3|-2|1"},
        {"RemoveDuplicate keeps first occurrences", [&] { list.RemoveDuplicate(); }, "1|3|-2"},
        {"Clear", [&] { list.Clear(); }, ""},
        {"Save",
         [&] {
             // The list is already empty here, so the key is deleted to show that Save writes it
             // again; otherwise Stored would answer "<absent>".
             PlayerPrefs::DeleteKey("list");
             list.Save();
         },
         ""},
    };
    for (const Step& s : steps) {
        const size_t before = seen.size();
        s.run();
        EXPECT_EQ(Stored(), s.stored) << s.what;
        EXPECT_EQ(IntListAttrValue::Format(list.Value()), s.stored) << s.what;
        ASSERT_EQ(seen.size(), before + 1) << s.what;
        EXPECT_EQ(seen.back(), list.Value()) << s.what;
    }
    list.Refresh();
    EXPECT_EQ(seen.size(), std::size(steps) + 1);
}

TEST_F(IntListAttrValueTest, RemoveDuplicateOfTheStoredExample) {
    InitFrom("2|2|5");
    list.RemoveDuplicate();
    EXPECT_EQ(Stored(), "2|5");
    EXPECT_TRUE(list.Contains(5));
    EXPECT_FALSE(list.Contains(3));
}

}  // namespace
}  // namespace pw
