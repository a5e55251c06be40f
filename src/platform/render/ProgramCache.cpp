/*
 * Load reads the whole file into memory, verifies its checksum and then parses the entries into a
 * map; any fault leaves the cache empty but marked as changed. Find, Store and Forget work on that
 * map alone, the latter two setting the changed flag when they alter it. Save does nothing while
 * the flag is clear; otherwise it serialises the map and replaces the file.
 */
#include "platform/render/ProgramCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace pw {

// The file: the magic, the entry count (u32), each entry as key (u64), format (u32), size (u32) and
// its bytes, then a 64-bit FNV-1a of everything before it. Native byte order: the file never leaves
// the machine whose driver wrote it.
namespace {

constexpr char kMagic[8] = {'P', 'W', 'P', 'R', 'O', 'G', 'S', '1'};
// Far above what the game's few programs need: a larger count or binary is damage, not data.
constexpr uint32_t kMaxEntries = 256;
constexpr uint32_t kMaxBinaryBytes = 16u << 20;
constexpr uintmax_t kMaxFileBytes = 64u << 20;

// Passing an earlier result as `h` continues that hash, so hashing two pieces in turn equals
// hashing them joined. Key relies on this to chain its parts.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Reads native values from the file's bytes; `fault` names the first thing missing or wrong.
struct Reader {
    // Held by reference, so the byte vector must outlive the reader.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    std::string fault;

    template <typename T>
    T Take(const char* what) {
        T v{};
        // After the first fault each read returns zero and moves nothing, so a caller can make
        // several reads and check once, and the first fault's text is kept.
        if (!fault.empty()) return v;
        if (bytes.size() - at < sizeof v) {
            fault = std::string("cut short in ") + what;
            return v;
        }
        // Copied rather than cast, because values after a binary of odd length are not aligned.
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
};

// Appends the value's raw bytes, so T must be a plain type without padding; Reader::Take is its
// counterpart.
template <typename T>
void Put(std::vector<uint8_t>& out, T v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

}  // namespace

ProgramCache ProgramCache::Load(const std::filesystem::path& file) {
    ProgramCache cache(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) return cache;  // none yet
    std::error_code sizeError;
    // Checked before reading, so that an oversized file is not pulled into memory. If the size
    // cannot be determined, reading goes ahead.
    if (const uintmax_t size = std::filesystem::file_size(file, sizeError);
        !sizeError && size > kMaxFileBytes) {
        Log().warn(
            "render: the program cache {} is damaged ({} bytes, at most {}): the programs are built from "
            "source",
            file.string(), size, kMaxFileBytes);
        cache.m_changed = true;
        return cache;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r{bytes, 0, {}};
    std::string& fault = r.fault;
    // The length test comes first: it gives memcmp its eight bytes and keeps the checksum's
    // position from wrapping below zero.
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        fault = "not a program cache";
    } else {
        uint64_t sum = 0;
        std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
        // The sum covers everything but its own last eight bytes, matching what Save appends.
        if (sum != Fnv(bytes.data(), bytes.size() - sizeof sum)) fault = "its checksum does not match";
    }
    if (fault.empty()) {
        r.at = sizeof kMagic;
        const auto count = r.Take<uint32_t>("the entry count");
        if (fault.empty() && count > kMaxEntries)
            fault = std::to_string(count) + " entries (at most " + std::to_string(kMaxEntries) + ")";
        // A failed count read returns zero, and a count over the limit has set the fault, so
        // neither enters the loop.
        for (uint32_t i = 0; i < count && fault.empty(); ++i) {
            const auto key = r.Take<uint64_t>("an entry's key");
            Binary b;
            b.format = r.Take<uint32_t>("an entry's format");
            const auto size = r.Take<uint32_t>("an entry's size");
            if (!fault.empty()) break;
            if (size > kMaxBinaryBytes || size > bytes.size() - sizeof(uint64_t) - r.at) {
                fault = "entry " + std::to_string(i) + " claims " + std::to_string(size) + " bytes";
                break;
            }
            b.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(r.at + size));
            r.at += size;
            // Should a key occur twice, the later entry wins.
            cache.m_binaries[key] = std::move(b);
        }
        // The entries must end exactly where the checksum starts: with no entries the file has 8 +
        // 4 + 8 = 20 bytes, and 12 is 20 - 8.
        if (fault.empty() && r.at != bytes.size() - sizeof(uint64_t))
            fault = "bytes left after the last entry";
    }
    if (!fault.empty()) {
        Log().warn("render: the program cache {} is damaged ({}): the programs are built from source",
                   file.string(), fault);
        // Entries parsed before the fault are dropped too, so a damaged file is never used in
        // part.
        cache.m_binaries.clear();
        cache.m_changed = true;  // written anew at the next Save
    }
    return cache;
}

uint64_t ProgramCache::Key(std::string_view driver, std::string_view vertexSrc,
                           std::string_view fragmentSrc) {
    // Each part's length goes in too, so moving text from one part to the next changes the key.
    uint64_t h = 0xcbf29ce484222325ull;
    for (std::string_view part : {driver, vertexSrc, fragmentSrc}) {
        const uint64_t n = part.size();
        h = Fnv(&n, sizeof n, h);
        h = Fnv(part.data(), part.size(), h);
    }
    return h;
}

const ProgramCache::Binary* ProgramCache::Find(uint64_t key) const {
    const auto it = m_binaries.find(key);
    return it == m_binaries.end() ? nullptr : &it->second;
}

void ProgramCache::Store(uint64_t key, Binary binary) {
    // Load rejects a file with a larger binary, so keeping one here would cost all the other
    // entries on the next start.
    if (binary.bytes.empty() || binary.bytes.size() > kMaxBinaryBytes) return;
    m_binaries[key] = std::move(binary);
    m_changed = true;
}

// Only a key that was present marks a change; `|=` keeps a change noted earlier.
void ProgramCache::Forget(uint64_t key) { m_changed |= m_binaries.erase(key) > 0; }

bool ProgramCache::Save() {
    if (!m_changed) return true;
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put(out, static_cast<uint32_t>(m_binaries.size()));
    for (const auto& [key, b] : m_binaries) {
        Put(out, key);
        Put(out, b.format);
        Put(out, static_cast<uint32_t>(b.bytes.size()));
        out.insert(out.end(), b.bytes.begin(), b.bytes.end());
    }
    // The argument is evaluated before Put appends, so the sum does not include itself.
    Put(out, Fnv(out.data(), out.size()));

    std::filesystem::path temp = m_file;
    // Appending to the full name puts the temporary file in the same directory, which lets the
    // rename replace the target without crossing file systems.
    temp += ".new";
    std::error_code ec;
    {
        // The enclosing block closes the stream before the file is renamed or removed.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        if (!f) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(temp, m_file, ec);
    if (ec) {
        // The text is taken first because remove overwrites `ec`.
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        Log().warn("render: cannot write the program cache {} ({}): the next start builds the programs again",
                   m_file.string(), why);
        // The changed flag stays set, so a later Save tries again.
        return false;
    }
    m_changed = false;
    return true;
}

}  // namespace pw
