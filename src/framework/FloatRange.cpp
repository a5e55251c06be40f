/*
 * Turns a "min-max" text into a range: Parse cuts it at the dashes and hands each piece to
 * ReadFloat, whose empty result makes Parse log the text and give nothing.
 */
#include "framework/FloatRange.h"

#include <charconv>
#include <string>

#include "platform/core/FromChars.h"
#include "platform/core/Log.h"

namespace pw {

namespace {

std::optional<float> ReadFloat(std::string_view piece) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    float v = 0;
    const auto [end, ec] = FromChars(piece.data(), piece.data() + piece.size(), v);
    // The conversion must use up the whole piece, so "3x" is refused rather than read as 3.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<FloatRange> FloatRange::Parse(std::string_view s) {
    const size_t dash = s.find('-');
    if (dash == std::string_view::npos) {
        Log().error("FloatRange: '{}' has no '-' between min and max", s);
        return std::nullopt;
    }
    const std::string_view rest = s.substr(dash + 1);
    const auto min = ReadFloat(s.substr(0, dash));
    // Cutting at a second dash drops what follows: "1-2-3" gives 1 and 2. "-1-2" fails, as its
    // first piece is empty.
    const auto max = ReadFloat(rest.substr(0, rest.find('-')));
    if (!min || !max) {
        Log().error("FloatRange: '{}' is not \"min-max\" with two numbers", s);
        return std::nullopt;
    }
    return FloatRange{*min, *max};
}

}  // namespace pw
