#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL context.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace pw {

class ProgramCache;

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; on failure logs the driver's message under `name` and returns false. With
    /// `cache`, a binary kept there for these sources and this driver is loaded instead, and a program
    /// built from source is kept there (where the driver can hand out binaries).
    bool Build(std::string_view name, const std::string& vertexSrc, const std::string& fragmentSrc,
               ProgramCache* cache = nullptr);
    bool Valid() const { return m_program != 0; }
    /// Who the current context's driver is (vendor, renderer, versions), where it hands out program
    /// binaries: what ProgramCache keys are made with. Empty where it hands out none.
    static std::string BinaryDriver();
    void Use() const;

    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const glm::vec2& v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::mat3& m);
    void Set(const char* uniform, const glm::mat4& m);

private:
    int Location(const char* uniform);
    void Adopt(unsigned program);

    unsigned m_program = 0;
    std::unordered_map<std::string, int> m_locations;
};

}  // namespace pw
