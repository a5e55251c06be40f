/*
 * Turns GLSL sources into a linked program, by way of a stored driver binary where one is at hand.
 * Build() tries the cache first, then compiles and links and offers the new binary to the cache;
 * both ways end in Adopt(), which swaps the program in and drops the old uniform locations. A
 * failed Build() does not reach Adopt(), so an earlier program stays in place. The Set() overloads
 * write to the program current in GL, so Use() has to come first.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/ProgramCache.h"

namespace pw {

namespace {

GLuint Compile(std::string_view name, GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const std::string source = gl::ShaderSource(src);
    const char* text = source.c_str();
    // GL copies the text during this call, so the local string need not outlive it.
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log().error("render: {} {} shader does not compile: {}", name,
                    type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string ShaderProgram::BinaryDriver() {
    if (!gl::HasExtension("GL_ARB_get_program_binary")) return {};
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return {};
    std::string id;
    for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        // A null string becomes "?", and the line break after each part keeps "ab", "c" distinct
        // from "a", "bc".
        id += s ? s : "?";
        id += '\n';
    }
    return id;
}

ShaderProgram::~ShaderProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool ShaderProgram::Build(std::string_view name, const std::string& vertexSrc, const std::string& fragmentSrc,
                          ProgramCache* cache) {
    const std::string driver = cache ? BinaryDriver() : std::string();
    // Without a driver identity there are no binaries to exchange, so from here on the cache
    // counts as absent and the key stays unused.
    if (driver.empty()) cache = nullptr;
    const uint64_t key = cache ? ProgramCache::Key(driver, vertexSrc, fragmentSrc) : 0;
    if (const ProgramCache::Binary* b = cache ? cache->Find(key) : nullptr) {
        GLuint p = glCreateProgram();
        glProgramBinary(p, b->format, b->bytes.data(), static_cast<GLsizei>(b->bytes.size()));
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok) {
            Adopt(p);
            return true;
        }
        // Another build of the driver, most likely: build from source and keep the new binary.
        glDeleteProgram(p);
        // A refused binary can leave a GL error behind; it is drained here so that a later check
        // does not blame other code.
        while (glGetError() != GL_NO_ERROR) {
        }
        Log().debug("render: {}: the driver refuses its kept binary, built from source", name);
        cache->Forget(key);
    }
    // Both stages are compiled before either result is tested, so one run logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSrc);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSrc);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    // The hint takes effect at the next link, so it has to come before glLinkProgram.
    if (cache) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        Log().error("render: {} shader does not link: {}", name, info);
        glDeleteProgram(p);
        return false;
    }
    if (cache) {
        GLint length = 0;
        glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
        ProgramCache::Binary b;
        b.bytes.resize(static_cast<size_t>(std::max(length, 0)));
        GLsizei got = 0;
        GLenum format = 0;
        if (length > 0) glGetProgramBinary(p, length, &got, &format, b.bytes.data());
        // `got` is what the driver really wrote; it stays 0 when no length was reported, which
        // leaves the binary empty.
        b.bytes.resize(static_cast<size_t>(std::max(got, 0)));
        b.format = format;
        cache->Store(key, std::move(b));  // an empty one (none handed out) is not kept
    }
    Adopt(p);
    return true;
}

void ShaderProgram::Adopt(unsigned program) {
    if (m_program) glDeleteProgram(m_program);
    m_program = program;
    m_locations.clear();
}

void ShaderProgram::Use() const { glUseProgram(m_program); }

// A name the program does not have yields -1, which is cached too; the glUniform calls ignore that
// location.
int ShaderProgram::Location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it == m_locations.end())
        it = m_locations.emplace(uniform, glGetUniformLocation(m_program, uniform)).first;
    return it->second;
}

void ShaderProgram::Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
void ShaderProgram::Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
void ShaderProgram::Set(const char* uniform, const glm::vec2& v) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* uniform, const glm::vec3& v) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* uniform, const glm::vec4& v) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* uniform, const glm::mat3& m) {
    // glm stores matrices column by column, as GL reads them, hence no transpose.
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace pw
