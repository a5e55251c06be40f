/*
 * Turns asset text into checked values. ReadAssetFile loads the bytes, ParseAssetJson builds the
 * document, and an AssetReader then walks one object of it. Each typed read goes through Field,
 * which records the key, then checks type and range before converting. Finish compares the
 * recorded keys with those present, so it must come after the last read. Faults end as AssetError,
 * with a message that begins with the label or place.
 */
#include "framework/AssetReader.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include <spdlog/fmt/fmt.h>

#include "platform/store/JsonReader.h"

namespace pw {

namespace {

// Words a limit for error messages: AboveUpTo(0, 10) becomes "a number in (0, 10]", the round
// bracket showing that 0 is refused. The upper bound is inclusive, so it closes with a square
// bracket.
std::string Describe(const Limit& l, bool integer) {
    const char* what = integer ? "an integer" : "a number";
    auto num = [](double v) { return fmt::format("{}", v); };
    if (l.min && l.max)
        return fmt::format("{} in {}{}, {}]", what, l.minOpen ? "(" : "[", num(*l.min), num(*l.max));
    if (l.min) return fmt::format("{} {} {}", what, l.minOpen ? ">" : ">=", num(*l.min));
    if (l.max) return fmt::format("{} <= {}", what, num(*l.max));
    return what;
}

// Every number field lands in a float, so a value beyond float range (1e39) is refused rather than
// read as infinity.
bool Within(double v, const Limit& l) {
    // NaN must be caught here: each comparison below is false for it, so it would pass any limit.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    // With a minimum of 0, an open limit refuses 0 itself, while a closed one refuses only values
    // below it.
    if (l.min && (l.minOpen ? v <= *l.min : v < *l.min)) return false;
    if (l.max && v > *l.max) return false;
    return true;
}

bool NumberArray(const nlohmann::ordered_json& j, size_t n, const Limit& each = {}) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& e : j)
        if (!e.is_number() || !Within(e.get<double>(), each)) return false;
    return true;
}

// "a number in [0, 1]" -> "numbers in [0, 1]"
std::string Plural(const Limit& l) {
    // Tied to Describe's wording: cutting "a " leaves "number" in front, and its six letters put
    // the "s" at index 6.
    std::string items = Describe(l, false).substr(2);
    items.insert(6, "s");
    return items;
}

// An integer that fits an int (2.0 counts as 2; 2.5 and 1e10 do not).
bool ToInt(const nlohmann::ordered_json& j, int& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!(j.is_number_integer() || std::floor(v) == v)) return false;
    // Unsigned values are compared as 64-bit integers; negative and fractional-type numbers go
    // through the double, which holds both int limits exactly. The test must precede the casts,
    // since converting an out-of-range double to int is undefined.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                               : (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))
        return false;
    out = j.is_number_float() ? static_cast<int>(v) : static_cast<int>(j.get<std::int64_t>());
    return true;
}

}  // namespace

nlohmann::ordered_json ParseAssetJson(const std::string& text, const std::string& label) {
    try {
        return ParseJson(text, label, JsonLimits{.maxDepth = kAssetMaxDepth, .maxBytes = kAssetMaxBytes});
    } catch (const JsonError& e) {
        // Rethrown with the same text, so callers need to catch only AssetError for a broken
        // asset.
        throw AssetError(e.what());
    }
}

std::string ReadAssetFile(const std::string& path, const std::string& label) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before opening because on Linux a folder can open as a stream and fail only when
    // read.
    if (std::filesystem::is_directory(status))
        throw AssetError(fmt::format("{}: cannot be read ({} is a folder, not a file)", label, path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(fmt::format("{}: cannot be read (no file at {})", label, path));
    // Read one byte past the limit, so a device or pipe that never ends (/dev/zero) is cut short.
    std::string text;
    char buf[64 * 1024];
    // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
    // that tail. A file of 100,000 bytes comes as 65,536 and then 34,464.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        // Tested after each block, so the text exceeds the limit by at most one buffer before the
        // throw. Exactly 16,777,216 bytes still pass.
        if (text.size() > kAssetMaxBytes)
            throw AssetError(fmt::format("{}: cannot be read ({} is larger than the limit of {} bytes)",
                                         label, path, kAssetMaxBytes));
    }
    // Reaching the end also stops the loop, but only a real I/O error sets bad.
    if (in.bad()) throw AssetError(fmt::format("{}: cannot be read (a read error in {})", label, path));
    return text;
}

// Keeps a reference to the object, not a copy, so the parsed document must outlive this reader and
// those Object makes from it.
AssetReader::AssetReader(const nlohmann::ordered_json& object, std::string where)
    : m_json(object), m_where(std::move(where)) {
    if (!m_json.is_object()) FailHere("must be a JSON object");
}

// Does not mark the key as read: a field that is only tested here is still refused by Finish.
bool AssetReader::Has(const std::string& key) const { return m_json.contains(key); }

const nlohmann::ordered_json* AssetReader::Field(const std::string& key, bool required) {
    // Marked before the lookup, so asking for a key is enough for Finish, whatever its value turns
    // out to be.
    m_read.insert(key);
    auto it = m_json.find(key);
    if (it == m_json.end()) {
        if (required) Fail(key, "is required");
        return nullptr;
    }
    return &*it;
}

const nlohmann::ordered_json* AssetReader::Raw(const std::string& key) { return Field(key, false); }

void AssetReader::Read(const std::string& key, float& out, Limit limit, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    // The type test comes first because get<double> on a text would throw the JSON library's own
    // error, without the place.
    if (!j->is_number() || !Within(j->get<double>(), limit)) Fail(key, "must be " + Describe(limit, false));
    out = j->get<float>();
}

void AssetReader::Read(const std::string& key, int& out, Limit limit, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    int v = 0;
    if (!ToInt(*j, v) || !Within(v, limit)) Fail(key, "must be " + Describe(limit, true));
    out = v;
}

void AssetReader::Read(const std::string& key, bool& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!j->is_boolean()) Fail(key, "must be true or false");
    out = j->get<bool>();
}

void AssetReader::Read(const std::string& key, std::string& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!j->is_string()) Fail(key, "must be a text");
    out = j->get<std::string>();
}

void AssetReader::Read(const std::string& key, Vector3& out, const Limit& each, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!NumberArray(*j, 3, each)) Fail(key, "must be an array [x, y, z] of 3 " + Plural(each));
    out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
}

void AssetReader::Read(const std::string& key, Quaternion& out, bool required, bool allowZero) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!NumberArray(*j, 4, range::QuaternionPart))
        Fail(key, "must be an array [x, y, z, w] of 4 " + Plural(range::QuaternionPart));
    // The file lists w last but the constructor takes it first, hence index 3 before 0, 1 and 2.
    const Quaternion q((*j)[3].get<float>(), (*j)[0].get<float>(), (*j)[1].get<float>(),
                       (*j)[2].get<float>());
    // Compares the squared length, so anything shorter than about 1e-6 counts as zero. Other
    // values are stored as written, without normalising.
    if (!allowZero && glm::dot(q, q) < 1e-12f) Fail(key, "must not be all zero (identity is [0, 0, 0, 1])");
    out = q;
}

void AssetReader::Read(const std::string& key, Color& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    // The shape check proves that there are 3 or 4 numbers, so the loop below can convert each one
    // before testing it against [0, 1].
    const bool shape = NumberArray(*j, 3) || NumberArray(*j, 4);
    bool ok = shape;
    if (ok)
        for (const auto& e : *j) ok = ok && Within(e.get<double>(), Limit::Between(0, 1));
    if (!ok) Fail(key, "must be a colour: an array [r, g, b] or [r, g, b, a] of numbers in [0, 1]");
    // Without a fourth number alpha is 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(),
           j->size() == 4 ? (*j)[3].get<float>() : 1};
}

void AssetReader::Read(const std::string& key, std::vector<float>& out, Limit limit, bool required,
                       bool nonEmpty) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) {
        // An absent field is accepted under nonEmpty only if the target already holds values to
        // keep.
        if (nonEmpty && out.empty()) Fail(key, "is required");
        return;
    }
    const std::string items = Plural(limit);
    const std::string problem =
        std::string("must be ") + (nonEmpty ? "a non-empty array" : "an array") + " of " + items;
    if (!j->is_array() || (nonEmpty && j->empty())) Fail(key, problem);
    // Collected aside and moved at the end, so a bad later element leaves the target's old list
    // untouched.
    std::vector<float> v;
    for (const auto& e : *j) {
        if (!e.is_number() || !Within(e.get<double>(), limit)) Fail(key, problem);
        v.push_back(e.get<float>());
    }
    out = std::move(v);
}

void AssetReader::Read(const std::string& key, std::vector<int>& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    std::vector<int> v;
    if (!j->is_array()) Fail(key, "must be an array of integers");
    for (const auto& e : *j) {
        int n = 0;
        // Stricter than a single int field: is_number_integer refuses 2.0, which ToInt alone would
        // accept. ToInt then checks that the value fits an int.
        if (!e.is_number_integer() || !ToInt(e, n)) Fail(key, "must be an array of integers");
        v.push_back(n);
    }
    out = std::move(v);
}

void AssetReader::Read(const std::string& key, std::array<int, 3>& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!j->is_array() || j->size() != 3) Fail(key, "must be an array of 3 integers");
    for (size_t i = 0; i < 3; ++i) {
        if (!(*j)[i].is_number_integer() || !ToInt((*j)[i], out[i]))
            Fail(key, "must be an array of 3 integers");
    }
}

// The nested object is mandatory and gets its own record of read keys, so it needs its own Finish;
// the parent's covers only the key. From "levels.json", the place "level 3" gives "levels.json:
// level 3", and "box 0" below that adds ", box 0".
AssetReader AssetReader::Object(const std::string& key, const std::string& place) {
    const nlohmann::ordered_json* j = Field(key, true);
    if (!j->is_object()) Fail(key, "must be a JSON object");
    // The first place after the file name follows a colon, later ones a comma.
    const char* sep = m_where.find(": ") == std::string::npos ? ": " : ", ";
    return AssetReader(*j, m_where + sep + (place.empty() ? fmt::format("field \"{}\"", key) : place));
}

const nlohmann::ordered_json& AssetReader::Array(const std::string& key, bool required) {
    // Static because the caller receives a reference, which has to stay valid after the return.
    static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::array();
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return kEmpty;
    if (!j->is_array()) Fail(key, "must be an array");
    return *j;
}

void AssetReader::Finish() const {
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        const std::string& k = it.key();
        // The empty test guards k[0]; an empty key is not a comment and must have been read like
        // any other.
        if (!k.empty() && k[0] == '_') continue;
        if (!m_read.count(k)) FailHere(fmt::format("unknown field \"{}\"", k));
    }
}

void AssetReader::Fail(const std::string& key, const std::string& problem) const {
    throw AssetError(fmt::format("{}: field \"{}\" {}", m_where, key, problem));
}

void AssetReader::FailHere(const std::string& problem) const {
    throw AssetError(fmt::format("{}: {}", m_where, problem));
}

}  // namespace pw
