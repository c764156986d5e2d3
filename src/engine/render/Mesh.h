// Triangle meshes: written on the CPU, uploaded when drawn, optionally skinned to a skeleton.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Zentor::Engine {

struct Vertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    glm::vec2 TexCoord{0.0f};
    glm::u8vec4 Color{255, 255, 255, 255};
    /// Up to four joints (indices into the joint matrices of a draw) and their weights, which add up to 1.
    glm::u8vec4 Joints{0, 0, 0, 0};
    glm::vec4 Weights{0.0f};
};

struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};
    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
};

/// A list of vertices and triangles. Triangles wind clockwise seen from their front, as the renderer's left-handed
/// space expects. Editing through `EditVertices` or `EditIndices` marks the mesh for upload before its next draw; a
/// mesh can be built and changed without a GL context.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    std::vector<Vertex>& EditVertices();
    std::vector<std::uint32_t>& EditIndices();
    void Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    std::size_t TriangleCount() const { return _indices.size() / 3; }

    /// For a skinned mesh: the inverse bind matrix of each joint (from mesh space into the joint's space). The joint
    /// matrices of a draw are then joint-to-mesh-space transforms times these.
    std::vector<glm::mat4> InverseBindPoses;
    bool Skinned() const { return !InverseBindPoses.empty(); }
    /// Whether the mesh changes often (lines, trails, particles): kept in a buffer meant for rewriting.
    bool Dynamic = false;
    std::string Name;

    Bounds ComputeBounds() const;
    /// Normals from the triangles, each face weighted by its area (smooth where vertices are shared).
    void RecalculateNormals();
    /// The mesh as posed by the joint matrices, as a plain mesh: for a still picture, or many copies of one pose.
    /// Throws ArgumentException when a vertex names a joint the span doesn't hold.
    Mesh Bake(std::span<const glm::mat4> jointMatrices) const;

    /// Uploads if changed, then binds the vertex array; for the renderer.
    void Bind();
    /// Throws ArgumentOutOfRangeException when an index points past the vertices, so that a bad mesh from content
    /// never reaches the driver.
    void Validate() const;

    // Simple shapes the figures and rooms are assembled from, centred on the origin.
    static Mesh Quad(glm::vec2 size = {1.0f, 1.0f});
    static Mesh Box(glm::vec3 size = {1.0f, 1.0f, 1.0f});
    static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);

private:
    void ReleaseBuffers();

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    bool _changed = true;
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::uint32_t _indexBuffer = 0;
    std::size_t _uploadedVertexCapacity = 0;
    std::size_t _uploadedIndexCapacity = 0;
};

}  // namespace Zentor::Engine
