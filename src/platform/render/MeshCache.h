#pragma once
// GPU copies of procedural meshes, built on first use and kept for the renderer's life (the game
// uses a few dozen distinct shapes). Needs a current GL context.
#include <glm/vec3.hpp>

#include <unordered_map>

#include "platform/render/MeshData.h"

namespace pw {

class MeshCache {
public:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        glm::vec3 boundsMin{0}, boundsMax{0};  ///< of the vertices, in the mesh's own space
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The mesh for `shape`, uploading it the first time. The reference stays valid while the cache lives.
    const GpuMesh& Get(const MeshShape& shape);
    size_t Size() const { return m_meshes.size(); }

private:
    std::unordered_map<MeshShape, GpuMesh, MeshShapeHash> m_meshes;
};

}  // namespace pw
