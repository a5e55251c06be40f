#pragma once
// Linked GLSL programs kept between runs as the driver's own binaries (glGetProgramBinary), so that
// a later start links them without compiling anything: in Mesa the first compile of a run alone
// costs 10-20 ms (a one-time cost of its compiler), a binary loads in under a millisecond.
//
// One file holds every program, each under a key made of the driver's identity and the program's
// sources, so a changed shader or another driver never finds an old binary. The file is a cache:
// a damaged one is logged with what is wrong, ignored, and written anew; a binary the driver
// refuses is built from source again (ShaderProgram::Build).
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pw {

class ProgramCache {
public:
    struct Binary {
        uint32_t format = 0;  ///< the driver's binary format
        std::vector<uint8_t> bytes;
    };

    /// The cache kept in `file`. A missing file is an empty cache; a damaged one too, logged with the
    /// file's name and the fault.
    static ProgramCache Load(const std::filesystem::path& file);

    /// The key of a program: the driver it was linked by and its two sources.
    static uint64_t Key(std::string_view driver, std::string_view vertexSrc, std::string_view fragmentSrc);

    /// The binary kept under `key`, or null.
    const Binary* Find(uint64_t key) const;
    /// Keeps `binary` under `key` (replacing what was there) until Save.
    void Store(uint64_t key, Binary binary);
    /// Drops the binary under `key` (one the driver refused), so that Save does not keep it.
    void Forget(uint64_t key);
    /// Whether anything was stored, forgotten or found damaged since Load or the last Save.
    bool Changed() const { return m_changed; }
    /// Writes the file when anything changed since Load, through a temporary file renamed over it (a
    /// reader never sees half a file). False, with a log line, when it cannot be written.
    bool Save();

private:
    explicit ProgramCache(std::filesystem::path file) : m_file(std::move(file)) {}

    std::filesystem::path m_file;
    std::unordered_map<uint64_t, Binary> m_binaries;
    bool m_changed = false;
};

}  // namespace pw
