#pragma once
// The one JSON reader for every document the game reads: assets, level lists, save texts, remote
// documents and settings. Strict RFC 8259 (no comments, no trailing commas, one value per text)
// with bounds a hostile document cannot get past:
//   - nesting deeper than JsonLimits::maxDepth is refused (deep trees overflow the stack when they
//     are later copied or walked);
//   - a number beyond the range of double (1e999) is refused, never read as infinity;
//   - a key given twice in one object is refused (last-wins would hide a mistake);
//   - a text longer than JsonLimits::maxBytes is refused before it is parsed;
//   - strings must be valid UTF-8 (invalid bytes would make the document impossible to write back).
// Parsing is linear in the size of the text, however many keys an object holds. Key order is kept.
// Every refusal names the document, the problem and where it is:
//   levels.json: not valid JSON: duplicate key "sizeX" at line 4, column 9
#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace pw {

/// Bounds of one document.
struct JsonLimits {
    int maxDepth = 64;  ///< arrays and objects nested inside each other (top level: 1)
    size_t maxBytes = size_t{16} * 1024 * 1024;  ///< length of the whole text
};

/// A refused document; what() is "<label>: not valid JSON: <problem> at line L, column C" (or
/// "<label>: not valid JSON: the text is N bytes, more than the limit of M").
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses `text`; `label` names the document in messages (a file name, "remote config", ...).
/// Throws JsonError. Integers that fit int64 (or uint64) stay integers; others are doubles.
nlohmann::ordered_json ParseJson(std::string_view text, std::string_view label,
                                 const JsonLimits& limits = {});

/// The same, giving the message instead of throwing.
Result<nlohmann::ordered_json> TryParseJson(std::string_view text, std::string_view label,
                                            const JsonLimits& limits = {});

}  // namespace pw
