/*
 * A known shape comes straight from the map. A new one is built on the CPU, measured for its
 * bounds, copied into two static buffers, and its handles are kept under the shape. The destructor
 * frees those handles, so the context must still be current then.
 */
#include "platform/render/MeshCache.h"

#include <glm/common.hpp>

#include <cstddef>

#include "platform/render/Gl.h"
#include "platform/render/RenderGl.h"

namespace pw {

MeshCache::~MeshCache() {
    for (auto& [shape, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
}

const MeshCache::GpuMesh& MeshCache::Get(const MeshShape& shape) {
    if (auto it = m_meshes.find(shape); it != m_meshes.end()) return it->second;
    const MeshData data = MeshData::Build(shape);
    GpuMesh m;
    m.indexCount = int(data.indices.size());
    // Starting from a real vertex keeps the origin out of the box: x values 2 to 3 give 2..3, not
    // 0..3.
    if (!data.vertices.empty()) m.boundsMin = m.boundsMax = data.vertices.front().position;
    for (const MeshVertex& v : data.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must already be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    Attribute<MeshVertex>(0, 3, offsetof(MeshVertex, position));
    Attribute<MeshVertex>(1, 3, offsetof(MeshVertex, normal));
    Attribute<MeshVertex>(2, 2, offsetof(MeshVertex, uv));
    Attribute<MeshVertex>(3, 4, offsetof(MeshVertex, color));
    glBindVertexArray(0);
    // References to unordered_map elements survive rehashing, which keeps earlier results valid.
    return m_meshes.emplace(shape, m).first->second;
}

}  // namespace pw
