#include "framework/AssetReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <spdlog/fmt/fmt.h>

namespace pw {

namespace {

std::string Describe(const Limit& l, bool integer) {
    const char* what = integer ? "an integer" : "a number";
    auto num = [](double v) { return fmt::format("{}", v); };
    if (l.min && l.max) return fmt::format("{} in [{}, {}]", what, num(*l.min), num(*l.max));
    if (l.min) return fmt::format("{} {} {}", what, l.minOpen ? ">" : ">=", num(*l.min));
    if (l.max) return fmt::format("{} <= {}", what, num(*l.max));
    return what;
}

bool Within(double v, const Limit& l) {
    if (!std::isfinite(v)) return false;
    if (l.min && (l.minOpen ? v <= *l.min : v < *l.min)) return false;
    if (l.max && v > *l.max) return false;
    return true;
}

bool NumberArray(const nlohmann::ordered_json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& e : j)
        if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
    return true;
}

}  // namespace

nlohmann::ordered_json ParseAssetJson(const std::string& text, const std::string& label) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
        std::string what = e.what();
        if (auto at = what.find("] "); what.rfind("[json.exception", 0) == 0 && at != std::string::npos)
            what = what.substr(at + 2);
        throw AssetError(fmt::format("{}: not valid JSON: {}", label, what));
    }
}

std::string ReadAssetFile(const std::string& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(fmt::format("{}: cannot be read (no file at {})", label, path));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

AssetReader::AssetReader(const nlohmann::ordered_json& object, std::string where)
    : m_json(object), m_where(std::move(where)) {
    if (!m_json.is_object()) FailHere("must be a JSON object");
}

bool AssetReader::Has(const std::string& key) const { return m_json.contains(key); }

const nlohmann::ordered_json* AssetReader::Field(const std::string& key, bool required) {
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
    if (!j->is_number() || !Within(j->get<double>(), limit)) Fail(key, "must be " + Describe(limit, false));
    out = j->get<float>();
}

void AssetReader::Read(const std::string& key, int& out, Limit limit, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    // 2.0 is accepted as 2; 2.5 is not an integer.
    bool ok =
        j->is_number_integer() || (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>());
    const double v = ok ? j->get<double>() : 0;
    ok = ok && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() &&
         Within(v, limit);
    if (!ok) Fail(key, "must be " + Describe(limit, true));
    out = static_cast<int>(v);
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

void AssetReader::Read(const std::string& key, Vector3& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!NumberArray(*j, 3)) Fail(key, "must be an array of 3 numbers [x, y, z]");
    out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
}

void AssetReader::Read(const std::string& key, Quaternion& out, bool required, bool allowZero) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!NumberArray(*j, 4)) Fail(key, "must be an array of 4 numbers [x, y, z, w]");
    const Quaternion q((*j)[3].get<float>(), (*j)[0].get<float>(), (*j)[1].get<float>(),
                       (*j)[2].get<float>());
    if (!allowZero && glm::dot(q, q) < 1e-12f) Fail(key, "must not be all zero (identity is [0, 0, 0, 1])");
    out = q;
}

void AssetReader::Read(const std::string& key, Color& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    const bool shape = NumberArray(*j, 3) || NumberArray(*j, 4);
    bool ok = shape;
    if (ok)
        for (const auto& e : *j) ok = ok && Within(e.get<double>(), Limit::Between(0, 1));
    if (!ok) Fail(key, "must be a colour: an array [r, g, b] or [r, g, b, a] of numbers in [0, 1]");
    out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(),
           j->size() == 4 ? (*j)[3].get<float>() : 1};
}

void AssetReader::Read(const std::string& key, std::vector<float>& out, Limit limit, bool required,
                       bool nonEmpty) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) {
        if (nonEmpty && out.empty()) Fail(key, "is required");
        return;
    }
    // "a number in [0, 1]" -> "numbers in [0, 1]"
    std::string items = Describe(limit, false).substr(2);
    items.insert(6, "s");
    const std::string problem =
        std::string("must be ") + (nonEmpty ? "a non-empty array" : "an array") + " of " + items;
    if (!j->is_array() || (nonEmpty && j->empty())) Fail(key, problem);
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
        if (!e.is_number_integer()) Fail(key, "must be an array of integers");
        v.push_back(e.get<int>());
    }
    out = std::move(v);
}

void AssetReader::Read(const std::string& key, std::array<int, 3>& out, bool required) {
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return;
    if (!j->is_array() || j->size() != 3) Fail(key, "must be an array of 3 integers");
    for (size_t i = 0; i < 3; ++i) {
        if (!(*j)[i].is_number_integer()) Fail(key, "must be an array of 3 integers");
        out[i] = (*j)[i].get<int>();
    }
}

AssetReader AssetReader::Object(const std::string& key, const std::string& place) {
    const nlohmann::ordered_json* j = Field(key, true);
    if (!j->is_object()) Fail(key, "must be a JSON object");
    // The first place after the file name follows a colon, later ones a comma.
    const char* sep = m_where.find(": ") == std::string::npos ? ": " : ", ";
    return AssetReader(*j, m_where + sep + (place.empty() ? fmt::format("field \"{}\"", key) : place));
}

const nlohmann::ordered_json& AssetReader::Array(const std::string& key, bool required) {
    static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::array();
    const nlohmann::ordered_json* j = Field(key, required);
    if (!j) return kEmpty;
    if (!j->is_array()) Fail(key, "must be an array");
    return *j;
}

void AssetReader::Finish() const {
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        const std::string& k = it.key();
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
