#pragma once
// Typed reading of one JSON object of an asset file. Every fault names its place, so a designer can
// fix it without reading code:
//   levels.json: level 3, box 0: field "sizeX" must be an integer in [1, 16]
// Optional fields keep the value the target already holds (the record's default). Keys that start
// with "_" are comments and are ignored; any other key the reader was not asked for is refused by
// Finish(), so a misspelt field never goes unnoticed.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pw {

/// A broken asset; what() is the full message ("file: place: problem").
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bounds of a number field.
struct Limit {
    std::optional<double> min;
    std::optional<double> max;
    bool minOpen = false;  ///< min itself is refused
    static Limit AtLeast(double v) { return {v, std::nullopt, false}; }
    static Limit Above(double v) { return {v, std::nullopt, true}; }
    static Limit Between(double lo, double hi) { return {lo, hi, false}; }
    static Limit AboveUpTo(double lo, double hi) { return {lo, hi, true}; }
};

/// The range of each kind of number a level file holds (docs/levels.md, "Ranges"): wide enough for
/// anything a level designer could mean, narrow enough that no size, pose or product of them leaves
/// float range or the screen's arithmetic (a cell pitch of 3.4e38 put null on the console).
namespace range {
inline const Limit Position = Limit::Between(-100, 100);    ///< world units, each component
inline const Limit Offset = Limit::Between(-10, 10);        ///< a shift that may be negative
inline const Limit Distance = Limit::Between(0, 10);        ///< a margin, half-width or threshold
inline const Limit Size = Limit::AboveUpTo(0, 10);          ///< an extent or thickness
inline const Limit Angle = Limit::Between(-360, 360);       ///< degrees, each component
inline const Limit Duration = Limit::Between(0, 60);        ///< seconds
inline const Limit Scale = Limit::Between(0.01, 100);       ///< a size factor, each component
inline const Limit Factor = Limit::Between(-10, 10);        ///< a speed factor (negative turns it round)
inline const Limit Strength = Limit::Between(0, 100);       ///< an impulse or oscillation count
inline const Limit Mass = Limit::AboveUpTo(0, 1000);        ///< kilograms
inline const Limit QuaternionPart = Limit::Between(-1, 1);  ///< each of x, y, z, w
}  // namespace range

/// Bounds of an asset file: its size and how deeply its arrays and objects may nest.
inline constexpr size_t kAssetMaxBytes = size_t{16} * 1024 * 1024;
inline constexpr int kAssetMaxDepth = 64;

/// Parses an asset file's text with the hardened reader (platform/store/JsonReader.h): throws
/// "<label>: not valid JSON: ... at line L, column C" for bad syntax, a duplicate key, a number
/// beyond double range or nesting beyond kAssetMaxDepth.
nlohmann::ordered_json ParseAssetJson(const std::string& text, const std::string& label);
/// The whole file at `path`; throws "<label>: cannot be read (...)" when there is no file, it is a
/// folder, or it holds more than kAssetMaxBytes (read no further, so /dev/zero ends too).
std::string ReadAssetFile(const std::string& path, const std::string& label);

class AssetReader {
public:
    /// `where` is the place of `object` ("levels.json: level 3, box 0"). Throws when `object` is
    /// not a JSON object.
    AssetReader(const nlohmann::ordered_json& object, std::string where);

    const std::string& where() const { return m_where; }
    const nlohmann::ordered_json& json() const { return m_json; }
    bool Has(const std::string& key) const;
    /// The raw value of `key` (marks it as read); null when absent.
    const nlohmann::ordered_json* Raw(const std::string& key);

    // Each Read fills `out` when the field is present and valid, throws when it is present and
    // invalid, and leaves `out` alone when it is absent (unless `required`).
    void Read(const std::string& key, float& out, Limit limit = {}, bool required = false);
    void Read(const std::string& key, int& out, Limit limit = {}, bool required = false);
    void Read(const std::string& key, bool& out, bool required = false);
    void Read(const std::string& key, std::string& out, bool required = false);
    /// Three numbers [x, y, z], each within `each` (a range:: kind).
    void Read(const std::string& key, Vector3& out, const Limit& each, bool required = false);
    /// A quaternion as [x, y, z, w], each in [-1, 1] (not all zero unless `allowZero`).
    void Read(const std::string& key, Quaternion& out, bool required = false, bool allowZero = false);
    /// A colour as [r, g, b] or [r, g, b, a], each in [0, 1].
    void Read(const std::string& key, Color& out, bool required = false);
    void Read(const std::string& key, std::vector<float>& out, Limit limit = {}, bool required = false,
              bool nonEmpty = false);
    void Read(const std::string& key, std::vector<int>& out, bool required = false);
    void Read(const std::string& key, std::array<int, 3>& out, bool required = false);

    /// The object under `key` as a reader placed at "<where>, <place>" (or "<where>, field "key""
    /// when `place` is empty). Throws when absent or not an object.
    AssetReader Object(const std::string& key, const std::string& place = {});
    /// The array under `key` (empty when absent and not `required`). Throws when not an array.
    const nlohmann::ordered_json& Array(const std::string& key, bool required = false);

    /// Throws for the first key (in document order) that was never read.
    void Finish() const;

    /// A fault of field `key`: "<where>: field "key" <problem>".
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    /// A fault of the object itself: "<where>: <problem>".
    [[noreturn]] void FailHere(const std::string& problem) const;

private:
    const nlohmann::ordered_json* Field(const std::string& key, bool required);

    const nlohmann::ordered_json& m_json;
    std::string m_where;
    std::set<std::string> m_read;
};

}  // namespace pw
