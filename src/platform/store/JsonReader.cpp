/*
 * Turns JSON text into an ordered_json tree in one forward pass. A Parser holds the text and a
 * single cursor, m_pos, shared by its parse methods: Document checks the size, Value picks a
 * method from one character, and Object and Array call Value again for their children. A parse
 * method starts with the cursor on the first character of its item and leaves it just past the
 * last, while the callers skip the white space between tokens. A refusal throws JsonError from
 * whatever depth it occurs at; ParseJson lets it through and TryParseJson turns it into a failed
 * Result.
 */
#include "platform/store/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "platform/core/FromChars.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

// Recursive descent over the text; recursion is bounded by the depth limit, so it cannot exhaust
// the stack. Objects are filled through the ordered map's vector so an insertion costs O(1);
// duplicates are caught with a hash set of the object's keys.
class Parser {
public:
    Parser(std::string_view text, std::string_view label, const JsonLimits& limits)
        : m_text(text), m_label(label), m_limits(limits) {}

    Json Document() {
        if (m_text.size() > m_limits.maxBytes)
            throw JsonError(fmt::format("{}: not valid JSON: the text is {} bytes, more than the limit of {}",
                                        m_label, m_text.size(), m_limits.maxBytes));
        SkipSpace();
        Json v = Value(1);
        SkipSpace();
        if (m_pos < m_text.size()) Fail(m_pos, "unexpected text after the end of the document");
        return v;
    }

private:
    [[noreturn]] void Fail(size_t at, const std::string& problem) const {
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < at && i < m_text.size(); ++i)
            if (m_text[i] == '\n') ++line, lineStart = i + 1;
        throw JsonError(fmt::format("{}: not valid JSON: {} at line {}, column {}", m_label, problem, line,
                                    at - lineStart + 1));
    }

    [[noreturn]] void Unexpected(size_t at) const {
        if (at >= m_text.size()) Fail(at, "parse error: unexpected end of input");
        const unsigned char c = static_cast<unsigned char>(m_text[at]);
        if (c >= 0x20 && c < 0x7f)
            Fail(at, fmt::format("parse error: unexpected '{}'", static_cast<char>(c)));
        Fail(at, fmt::format("parse error: unexpected byte 0x{:02x}", c));
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The '\0' given at the end equals none of the characters callers compare with, so they need
    // no separate end test. A real NUL byte in the text looks the same here, but Unexpected tells
    // the two apart by position.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++m_pos;
        }
    }

    void Expect(char c) {
        if (Peek() != c) Unexpected(m_pos);
        ++m_pos;
    }

    Json Value(int depth) {
        if (AtEnd()) Unexpected(m_pos);
        switch (m_text[m_pos]) {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"':
                return Json(String());
            case 't':
                Literal("true");
                return Json(true);
            case 'f':
                Literal("false");
                return Json(false);
            case 'n':
                Literal("null");
                return Json(nullptr);
            // Characters that begin no value also land here. In "[1,]" Number finds no digit at
            // the ']' and reports it as unexpected, which is how a trailing comma in an array is
            // refused.
            default:
                return Number();
        }
    }

    void Literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal. In
        // "truex" the word matches and the caller then refuses the "x".
        if (m_text.substr(m_pos, word.size()) != word) Fail(m_pos, "parse error: invalid literal");
        m_pos += word.size();
    }

    // Only arrays and objects call this; scalars have no depth check. The top-level value has
    // depth 1, so with a limit of 64 the 64th nested container is accepted and the 65th refused,
    // before any of its contents are read.
    void Enter(int depth) const {
        if (depth > m_limits.maxDepth)
            Fail(m_pos, fmt::format("nested deeper than {} levels", m_limits.maxDepth));
    }

    Json Object(int depth) {
        Enter(depth);
        ++m_pos;
        Json obj = Json::object();
        // Appending to the underlying vector bypasses the ordered map's own search for an equal
        // key, so `seen` alone keeps the keys unique.
        auto& items = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
        std::unordered_set<std::string> seen;
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            return obj;
        }
        for (;;) {
            SkipSpace();
            const size_t keyAt = m_pos;
            // The loop returns here after a comma, so a '}' straight after one is refused.
            if (Peek() != '"') Unexpected(m_pos);
            std::string key = String();
            if (!seen.insert(key).second) Fail(keyAt, fmt::format("duplicate key \"{}\"", key));
            SkipSpace();
            Expect(':');
            SkipSpace();
            Json v = Value(depth + 1);
            items.emplace_back(std::move(key), std::move(v));
            SkipSpace();
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            Expect('}');
            return obj;
        }
    }

    Json Array(int depth) {
        Enter(depth);
        ++m_pos;
        Json arr = Json::array();
        auto& items = arr.get_ref<Json::array_t&>();
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return arr;
        }
        for (;;) {
            SkipSpace();
            items.push_back(Value(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            Expect(']');
            return arr;
        }
    }

    // Reads without moving the cursor; the caller steps over the digits. Each digit shifts the
    // earlier ones up four bits, so "00e9" gives 0xE9.
    unsigned Hex4(size_t at) {
        if (at + 4 > m_text.size()) Fail(at, "parse error: \\u needs four hex digits");
        unsigned v = 0;
        for (size_t i = at; i < at + 4; ++i) {
            const char c = m_text[i];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                Fail(at, "parse error: \\u needs four hex digits");
        }
        return v;
    }

    // Expects a code point that is not a surrogate, which String ensures before calling. The lead
    // byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Length of the well-formed UTF-8 sequence at `at`, or 0 (overlong forms, surrogates and code
    // points beyond U+10FFFF are not well formed).
    size_t Utf8Length(size_t at) const {
        // Reading past the end gives 0, which is not a continuation byte, so a sequence cut off by
        // the end of the text yields length 0.
        auto byte = [&](size_t i) -> unsigned {
            return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : 0u;
        };
        const unsigned b0 = byte(at);
        auto cont = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
        // Lead bytes C0 and C1 could only spell code points below 0x80, hence the start at C2.
        if (b0 >= 0xC2 && b0 <= 0xDF) return cont(at + 1) ? 2 : 0;
        if (b0 >= 0xE0 && b0 <= 0xEF) {
            const unsigned b1 = byte(at + 1);
            // After E0, a second byte below A0 would encode a value under 0x800, which fits in two
            // bytes; after ED, one above 9F would encode a surrogate.
            if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F)) return 0;
            return cont(at + 1) && cont(at + 2) ? 3 : 0;
        }
        if (b0 >= 0xF0 && b0 <= 0xF4) {
            const unsigned b1 = byte(at + 1);
            // The same for four bytes: F0 needs 90 or more to reach U+10000, and F4 must stay at
            // 8F or less to end at U+10FFFF.
            if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 > 0x8F)) return 0;
            return cont(at + 1) && cont(at + 2) && cont(at + 3) ? 4 : 0;
        }
        return 0;
    }

    // Returns the decoded contents without the quotes. Each round of the loop consumes one plain
    // byte, one whole escape or one whole UTF-8 sequence.
    std::string String() {
        ++m_pos;  // the opening quote
        std::string out;
        for (;;) {
            if (AtEnd()) Fail(m_pos, "parse error: unterminated string");
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
            if (c == '"') {
                ++m_pos;
                return out;
            }
            if (c < 0x20) Fail(m_pos, "parse error: control character in a string (write it as an escape)");
            if (c == '\\') {
                const size_t at = m_pos;
                ++m_pos;
                if (AtEnd()) Fail(m_pos, "parse error: unterminated string");
                const char e = m_text[m_pos++];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        unsigned cp = Hex4(m_pos);
                        m_pos += 4;
                        if (cp >= 0xDC00 && cp <= 0xDFFF)
                            Fail(at, "parse error: lone low surrogate in \\u escape");
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            if (m_text.substr(m_pos, 2) != "\\u")
                                Fail(at, "parse error: high surrogate without its low half");
                            const unsigned lo = Hex4(m_pos + 2);
                            if (lo < 0xDC00 || lo > 0xDFFF)
                                Fail(at, "parse error: high surrogate without its low half");
                            m_pos += 6;
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        }
                        AppendUtf8(out, cp);
                        break;
                    }
                    default:
                        Fail(at, "parse error: invalid escape");
                }
                continue;
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++m_pos;
                continue;
            }
            const size_t n = Utf8Length(m_pos);
            if (n == 0) Fail(m_pos, "parse error: invalid UTF-8 in a string");
            out.append(m_text.substr(m_pos, n));
            m_pos += n;
        }
    }

    // Walks the JSON number grammar first and converts afterwards, so the conversion sees only the
    // characters already accepted. A point or an exponent makes the value a double, even for 1.0
    // or 1e2.
    Json Number() {
        const size_t start = m_pos;
        auto digits = [&] {
            const size_t from = m_pos;
            while (!AtEnd() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
            return m_pos - from;
        };
        bool integer = true;
        if (Peek() == '-') ++m_pos;
        // A leading zero stands alone: for "01" the number ends after the 0 and the caller refuses
        // the 1.
        if (Peek() == '0') {
            ++m_pos;
        } else if (digits() == 0) {
            Unexpected(start);
        }
        if (Peek() == '.') {
            ++m_pos;
            integer = false;
            if (digits() == 0) Fail(m_pos, "parse error: a digit must follow the decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_pos;
            integer = false;
            if (Peek() == '+' || Peek() == '-') ++m_pos;
            if (digits() == 0) Fail(m_pos, "parse error: a digit must follow the exponent");
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (integer) {
            if (*first == '-') {
                std::int64_t v = 0;
                if (auto r = std::from_chars(first, last, v); r.ec == std::errc() && r.ptr == last)
                    return Json(v);
            } else {
                // Non-negative values are read unsigned to reach the full 64 bits, but stored as
                // int64 when they fit. 9223372036854775807 is therefore an int64,
                // 9223372036854775808 a uint64, and 18446744073709551616 falls through to double.
                std::uint64_t v = 0;
                if (auto r = std::from_chars(first, last, v); r.ec == std::errc() && r.ptr == last) {
                    if (v <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                        return Json(static_cast<std::int64_t>(v));
                    return Json(v);
                }
            }
            // Beyond 64 bits: read as a double below.
        }
        double d = 0;
        const auto r = FromChars(first, last, d);
        // This error can mean too large or too small, so Overflows decides: 1e999 is refused,
        // while 1e-999 becomes 0 and keeps its sign if negative.
        if (r.ec == std::errc::result_out_of_range) {
            if (Overflows(first, last))
                Fail(start, fmt::format("number out of range: {}", std::string_view(first, last - first)));
            d = *first == '-' ? -0.0 : 0.0;  // too small to tell from zero
        } else if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d)) {
            Fail(start, fmt::format("number out of range: {}", std::string_view(first, last - first)));
        }
        return Json(d);
    }

    // Whether a number libc could not represent is too large (rather than too small): its decimal
    // magnitude, the place of its first non-zero digit plus the exponent, is positive.
    static bool Overflows(const char* first, const char* last) {
        // For 123e400, place is 3 and the exponent 400; the sum 403 is positive, so the number is
        // too large. For 0.001e-400, the two zeros after the point make place -2, and the sum -402
        // means too small.
        const char* p = first;
        if (*p == '-') ++p;
        long place = 0;  // digits before the point, less leading zeros; negative after the point
        bool nonzero = false, afterPoint = false;
        for (; p < last && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                afterPoint = true;
                continue;
            }
            if (!nonzero && *p == '0') {
                if (afterPoint) --place;
                continue;
            }
            if (!nonzero) nonzero = true;
            if (!afterPoint) ++place;
        }
        long exp = 0;
        if (p < last) {
            ++p;
            bool neg = false;
            if (*p == '+' || *p == '-') neg = *p++ == '-';
            for (; p < last; ++p) exp = std::min(exp * 10 + (*p - '0'), 1'000'000'000L);
            if (neg) exp = -exp;
        }
        // The sign is enough because a number reaches this point only when it is far from 1,
        // beyond either end of the range of double.
        return place + exp > 0;
    }

    std::string_view m_text;
    std::string_view m_label;
    const JsonLimits& m_limits;
    size_t m_pos = 0;
};

}  // namespace

nlohmann::ordered_json ParseJson(std::string_view text, std::string_view label, const JsonLimits& limits) {
    return Parser(text, label, limits).Document();
}

Result<nlohmann::ordered_json> TryParseJson(std::string_view text, std::string_view label,
                                            const JsonLimits& limits) {
    using Parsed = Result<nlohmann::ordered_json>;
    try {
        return ParseJson(text, label, limits);
    } catch (const JsonError& e) {
        return Parsed::Fail(e.what());
    } catch (const std::bad_alloc&) {
        // Unlike JsonError, bad_alloc does not carry the label, so it is added here. Other
        // exception types pass through to the caller.
        return Parsed::Fail(fmt::format("{}: not valid JSON: too large to hold in memory", label));
    }
}

}  // namespace pw
