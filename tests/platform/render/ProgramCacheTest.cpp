/*
 * Checks that compiled shader programs survive in a file between starts, and that a bad file costs
 * no more than a rebuild. The GL tests build a program through a cache, save it, load it into a
 * second cache and draw with the result, using Changed() to tell a link from the kept binary from
 * a build. The file tests need no context: they write damaged bytes, then expect Load to warn and
 * give an empty cache that Save can write back. Key ties an entry to the driver and both sources.
 */
#include "platform/render/ProgramCache.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Window.h"
#include "support/TempDir.h"

namespace pw {
namespace {

// Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// viewport. The positions come from gl_VertexID, so no vertex buffer is needed.
const std::string kVs = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The colour is part of the source text, so each colour yields a different cache key.
std::string FillFs(const char* rgb) {
    return std::string("#version 330 core\nout vec4 o;\nvoid main() { o = vec4(") + rgb + ", 1.0); }\n";
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a Load that follows.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ProgramCacheTest : public testing::Test {
protected:
    void SetUp() override {
        window = OpenTestWindow({.size = {16, 16}});
        // A skip leaves SetUp at once and the test body does not run. TearDown still does, which
        // is why it tests vao: without a context it stays 0 and no GL call may be made.
        if (!window) GTEST_SKIP() << "no GL context available";
        driver = ShaderProgram::BinaryDriver();
        if (driver.empty()) GTEST_SKIP() << "this driver hands out no program binaries";
        glGenVertexArrays(1, &vao);
    }
    void TearDown() override {
        if (vao) glDeleteVertexArrays(1, &vao);
    }

    // The colour a full-window triangle of `program` leaves in the window's middle.
    glm::ivec3 Fill(const ShaderProgram& program) {
        // Everything goes to the window's own framebuffer, cleared to black first, so a program
        // that draws nothing reads back as black rather than as the previous colour.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 16, 16);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        program.Use();
        // The core profile refuses to draw without a vertex array bound, even when the shader
        // reads no attributes.
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        uint8_t px[4] = {};
        glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }

    std::unique_ptr<Window> window;
    std::string driver;
    unsigned vao = 0;
    test::TempDir dir;
    // Initialised from dir, so it has to be declared after it.
    const std::filesystem::path file = dir / "programs.glcache";
};

TEST_F(ProgramCacheTest, AKeptProgramLinksFromItsBinaryOnTheNextStart) {
    const std::string red = FillFs("1.0, 0.0, 0.0");
    {
        ProgramCache cache = ProgramCache::Load(file);  // none yet: empty, nothing logged
        ShaderProgram built;
        ASSERT_TRUE(built.Build("red", kVs, red, &cache));
        EXPECT_TRUE(cache.Changed());
        // Writing is explicit; the second cache sees only what Save put in the file.
        ASSERT_TRUE(cache.Save());
    }
    ProgramCache next = ProgramCache::Load(file);
    ShaderProgram loaded;
    ASSERT_TRUE(loaded.Build("red", kVs, red, &next));
    // The colour alone could not tell the two paths apart, since a rebuild would paint red too.
    EXPECT_FALSE(next.Changed()) << "linked from the kept binary, nothing built";
    EXPECT_EQ(Fill(loaded), glm::ivec3(255, 0, 0));

    // Changed sources find nothing kept: built and kept beside the first.
    ShaderProgram green;
    ASSERT_TRUE(green.Build("green", kVs, FillFs("0.0, 1.0, 0.0"), &next));
    EXPECT_TRUE(next.Changed());
    EXPECT_EQ(Fill(green), glm::ivec3(0, 255, 0));
    // Storing green must not displace red, which is still found under the key made from its own
    // sources.
    EXPECT_NE(next.Find(ProgramCache::Key(driver, kVs, red)), nullptr);
}

TEST_F(ProgramCacheTest, ABinaryTheDriverRefusesIsBuiltFromSourceAndReplaced) {
    const std::string blue = FillFs("0.0, 0.0, 1.0");
    const uint64_t key = ProgramCache::Key(driver, kVs, blue);
    GLint format = 0;  // the driver's own format, so that it is the bytes it refuses
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, &format);
    ProgramCache cache = ProgramCache::Load(file);
    // The entry sits under the right key in a file that is itself valid, so it gets through Load
    // and is turned down only when the driver is asked to link it.
    cache.Store(key, {.format = uint32_t(format), .bytes = std::vector<uint8_t>(64, 0xAB)});
    ASSERT_TRUE(cache.Save());

    ProgramCache next = ProgramCache::Load(file);
    ShaderProgram program;
    ASSERT_TRUE(program.Build("blue", kVs, blue, &next));
    EXPECT_EQ(Fill(program), glm::ivec3(0, 0, 255));
    const ProgramCache::Binary* kept = next.Find(key);
    ASSERT_NE(kept, nullptr);
    // The build from source has overwritten the entry, so the next start does not meet the refused
    // bytes again.
    EXPECT_NE(kept->bytes, std::vector<uint8_t>(64, 0xAB));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the refusal leaves no GL error behind";
}

// A file whose checksum matches what `body` holds (magic, count and entries as the cache writes them).
std::vector<uint8_t> Sealed(std::vector<uint8_t> body) {
    // Each byte is xored in and the product wraps modulo 2^64. This must give the same value as
    // the cache's own checksum, or the sealed cases below would stop at the checksum and not reach
    // the fault they are about.
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : body) h = (h ^ b) * 0x100000001b3ull;
    const auto* p = reinterpret_cast<const uint8_t*>(&h);
    // The eight bytes go last and in the machine's own order; they are not part of what they sum
    // up.
    body.insert(body.end(), p, p + sizeof h);
    return body;
}

// Copies the value's raw bytes, so T must be a plain number. Callers name T outright because it
// fixes the width of the field: a bare 100000 would be written as an int.
template <typename T>
void Append(std::vector<uint8_t>& out, T v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

TEST(ProgramCacheFileTest, ADamagedFileIsNamedIgnoredAndWrittenAnew) {
    test::TempDir dir;
    const auto file = dir / "programs.glcache";
    const std::vector<uint8_t> magic = {'P', 'W', 'P', 'R', 'O', 'G', 'S', '1'};
    ProgramCache good = ProgramCache::Load(file);
    good.Store(7, {.format = 3, .bytes = {1, 2, 3, 4, 5}});
    ASSERT_TRUE(good.Save());
    // By the layout the cases use, this is 8 bytes of magic, 4 of count, 16 of key, format and
    // length, 5 of data and 8 of checksum: 41 in all.
    const std::vector<uint8_t> valid = ReadAll(file);
    ASSERT_NE(ProgramCache::Load(file).Find(7), nullptr);

    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> bytes;
        const char* fault;
    };
    // The cases go from the outside in: a wrong beginning, then a wrong checksum, then contents
    // that are wrong although the checksum fits. Each fault is a piece of the message expected, so
    // a file rejected for another reason fails its case.
    const std::vector<Case> cases = {
        {"empty", [] { return std::vector<uint8_t>(); }, "not a program cache"},
        {"another file", [] { return std::vector<uint8_t>(40, 'x'); }, "not a program cache"},
        {"cut short", [&] { return std::vector<uint8_t>(valid.begin(), valid.end() - 3); }, "checksum"},
        {"a flipped byte",
         [&] {
             auto b = valid;
             // Ten from the end is just ahead of the eight checksum bytes, at offset 31 of 41, so
             // it changes the entry's data and leaves the stored checksum as it was.
             b[b.size() - 10] ^= 0x40;
             return b;
         },
         "checksum"},
        {"too many entries",
         [&] {
             auto b = magic;
             Append<uint32_t>(b, 100000);
             return Sealed(b);
         },
         "100000 entries"},
        {"an entry larger than the file",
         [&] {
             auto b = magic;
             // One entry with key 7 and format 3 that announces 1 << 20 = 1048576 bytes, with none
             // following. The length has to be compared with what is left before anything is read
             // or allocated for it.
             Append<uint32_t>(b, 1);
             Append<uint64_t>(b, 7);
             Append<uint32_t>(b, 3);
             Append<uint32_t>(b, 1u << 20);
             return Sealed(b);
         },
         "claims 1048576 bytes"},
        {"bytes after the last entry",
         [&] {
             auto b = magic;
             // The count says no entries, so these four extra bytes belong to nothing.
             Append<uint32_t>(b, 0);
             Append<uint32_t>(b, 0);
             return Sealed(b);
         },
         "bytes left"},
        {"larger than any cache", [] { return std::vector<uint8_t>(); }, "at most 67108864"},  // sparse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(file, c.bytes());
        // Growing the empty file to 65 << 20 = 68157440 bytes puts it just over the limit of
        // 67108864 without writing that much data.
        if (std::string(c.name) == "larger than any cache") std::filesystem::resize_file(file, 65u << 20);
        {
            // The capture must exist before Load, whose warning it is to catch. The block ends it,
            // so the second capture below sees only the second Load.
            LogCapture log;
            ProgramCache cache = ProgramCache::Load(file);
            EXPECT_EQ(cache.Find(7), nullptr);
            EXPECT_TRUE(log.Contains(file.string())) << "the warning names the file";
            EXPECT_TRUE(log.Contains(c.fault));
            EXPECT_TRUE(cache.Save());
        }
        LogCapture log;
        // A silent Load shows that the Save above replaced the damaged bytes, since the same file
        // would otherwise warn again.
        ProgramCache::Load(file);
        EXPECT_TRUE(log.Lines().empty()) << "written anew as a sound (empty) cache";
    }
}

}  // namespace
}  // namespace pw
