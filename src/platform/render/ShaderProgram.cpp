#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"

namespace pw {

namespace {

GLuint Compile(std::string_view name, GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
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

ShaderProgram::~ShaderProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool ShaderProgram::Build(std::string_view name, const std::string& vertexSrc,
                          const std::string& fragmentSrc) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSrc);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSrc);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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
    if (m_program) glDeleteProgram(m_program);
    m_program = p;
    m_locations.clear();
    return true;
}

void ShaderProgram::Use() const { glUseProgram(m_program); }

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
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace pw
