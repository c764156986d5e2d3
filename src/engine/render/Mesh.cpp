/*
 * Keeps triangle geometry in CPU memory and mirrors it to OpenGL buffers when needed.
 * EditVertices, EditIndices, Set and RecalculateNormals raise _changed; Bind creates the GL
 * objects on first use, validates and uploads while the flag is up, then lowers it. Bake and the
 * shape builders return separate meshes that get buffers on their own first Bind. Triangles run
 * clockwise seen from the front, and RecalculateNormals depends on that to point normals outwards.
 * Bind needs a current graphics context.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexArray.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)) {}

// Leaves the GL handles out, so the copy makes its own buffers on its first Bind. Sharing them
// would let one destructor delete buffers that the other mesh still draws from.
Mesh::Mesh(const Mesh& other)
    : InverseBindPoses(other.InverseBindPoses),
      Dynamic(other.Dynamic),
      Name(other.Name),
      _vertices(other._vertices),
      _indices(other._indices) {}

Mesh::~Mesh() {
    ReleaseBuffers();
}

void Mesh::ReleaseBuffers() {
    if (_vertexArray != 0 && HasGraphicsContext()) {
        glDeleteVertexArrays(1, &_vertexArray);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
        _vertexArray = 0;
    }
}

// Raises the flag when the reference is handed out, not when it is written to. Fetch it again for
// each round of edits: a write through an old reference after a Bind isn't noticed by itself.
std::vector<Vertex>& Mesh::EditVertices() {
    _changed = true;
    return _vertices;
}

std::vector<std::uint32_t>& Mesh::EditIndices() {
    _changed = true;
    return _indices;
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _changed = true;
}

Bounds Mesh::ComputeBounds() const {
    if (_vertices.empty()) {
        return {};
    }
    // Seeded with a real vertex, as a box seeded at zero would stretch to the origin: vertices
    // from x 5 to 7 would give 0 to 7.
    Bounds bounds{_vertices.front().Position, _vertices.front().Position};
    for (const Vertex& vertex : _vertices) {
        bounds.Min = glm::min(bounds.Min, vertex.Position);
        bounds.Max = glm::max(bounds.Max, vertex.Position);
    }
    return bounds;
}

void Mesh::Validate() const {
    if (_indices.size() % 3 != 0) {
        throw Commons::ArgumentException("A mesh's index count must be a multiple of three.", "indices");
    }
    for (std::uint32_t index : _indices) {
        if (index >= _vertices.size()) {
            throw Commons::ArgumentOutOfRangeException("indices", "A mesh index points past its vertices.");
        }
    }
}

// Validates first because the loop below indexes vertices without a check. Vertices shared between
// triangles get a smooth normal; for a hard edge the faces need vertices of their own.
void Mesh::RecalculateNormals() {
    Validate();
    for (Vertex& vertex : _vertices) {
        vertex.Normal = glm::vec3(0.0f);
    }
    for (std::size_t corner = 0; corner + 2 < _indices.size(); corner += 3) {
        Vertex& a = _vertices[_indices[corner]];
        Vertex& b = _vertices[_indices[corner + 1]];
        Vertex& c = _vertices[_indices[corner + 2]];
        // Clockwise from the front in a left-handed space: (b - a) x (c - a) points out of the face.
        glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        // The cross product is as long as twice the triangle's area, so leaving it unnormalised
        // lets larger faces count for more: areas 1 and 3 weigh in at 1 to 3.
        a.Normal += face;
        b.Normal += face;
        c.Normal += face;
    }
    for (Vertex& vertex : _vertices) {
        float length = glm::length(vertex.Normal);
        vertex.Normal = length > 0.0f ? vertex.Normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    _changed = true;
}

// Applies a pose on the CPU and leaves this mesh as it is. Each vertex moves by a weighted blend
// of up to four joint matrices, for example 0.75 of one and 0.25 of another. InverseBindPoses
// isn't applied here, so jointMatrices must already include it.
Mesh Mesh::Bake(std::span<const glm::mat4> jointMatrices) const {
    Mesh baked(_vertices, _indices);
    baked.Name = Name;
    for (Vertex& vertex : baked._vertices) {
        glm::mat4 skin(0.0f);
        float total = 0.0f;
        for (int slot = 0; slot < 4; ++slot) {
            float weight = vertex.Weights[slot];
            // Skipped before the range check, so an unused slot may hold any joint number.
            if (weight == 0.0f) {
                continue;
            }
            std::size_t joint = vertex.Joints[slot];
            if (joint >= jointMatrices.size()) {
                throw Commons::ArgumentException("A vertex names a joint that the pose does not hold.",
                                                 "jointMatrices");
            }
            skin += jointMatrices[joint] * weight;
            total += weight;
        }
        // No weights means a rigid vertex; the zero matrix would collapse it to the origin.
        if (total == 0.0f) {
            continue;
        }
        vertex.Position = glm::vec3(skin * glm::vec4(vertex.Position, 1.0f));
        vertex.Normal = glm::normalize(glm::mat3(skin) * vertex.Normal);
        vertex.Joints = glm::u8vec4(0);
        vertex.Weights = glm::vec4(0.0f);
    }
    return baked;
}

void Mesh::Bind() {
    if (_vertexArray == 0) {
        auto objects = CreateVertexArray(sizeof(Vertex),
                                         {
                                             {VertexSlot::Position, 3, GL_FLOAT, false, offsetof(Vertex, Position)},
                                             {VertexSlot::Normal, 3, GL_FLOAT, false, offsetof(Vertex, Normal)},
                                             {VertexSlot::TexCoord, 2, GL_FLOAT, false, offsetof(Vertex, TexCoord)},
                                             {VertexSlot::Color, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, Color)},
                                             {VertexSlot::Joints, 4, GL_UNSIGNED_BYTE, false, offsetof(Vertex, Joints)},
                                             {VertexSlot::Weights, 4, GL_FLOAT, false, offsetof(Vertex, Weights)},
                                         });
        _vertexArray = objects.VertexArray;
        _vertexBuffer = objects.VertexBuffer;
        _indexBuffer = objects.IndexBuffer;
        // New buffers hold nothing, so the upload below has to run whatever the flag said before.
        _changed = true;
    } else {
        glBindVertexArray(_vertexArray);
    }
    if (!_changed) {
        return;
    }
    // Runs before the upload, since an index past the vertices would make the GPU read outside the
    // buffer. If it throws, _changed stays set and the next Bind checks again.
    Validate();
    GLenum usage = Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A dynamic mesh reuses its storage while the data fits: after 100 vertices, 80 overwrite the
    // front of the buffer, and 120 allocate it anew. A static mesh is reallocated at its exact
    // size on each change.
    if (_vertices.size() > _uploadedVertexCapacity || !Dynamic) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     usage);
        _uploadedVertexCapacity = _vertices.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                        _vertices.data());
    }
    // The element buffer belongs to the vertex array, which is bound.
    if (_indices.size() > _uploadedIndexCapacity || !Dynamic) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                     _indices.data(), usage);
        _uploadedIndexCapacity = _indices.size();
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                        _indices.data());
    }
    _changed = false;
}

Mesh Mesh::Quad(glm::vec2 size) {
    glm::vec2 half = size * 0.5f;
    // Faces -z, towards a camera that looks along +z.
    std::vector<Vertex> vertices(4);
    vertices[0].Position = {-half.x, -half.y, 0.0f};
    vertices[1].Position = {-half.x, half.y, 0.0f};
    vertices[2].Position = {half.x, half.y, 0.0f};
    vertices[3].Position = {half.x, -half.y, 0.0f};
    vertices[0].TexCoord = {0.0f, 0.0f};
    vertices[1].TexCoord = {0.0f, 1.0f};
    vertices[2].TexCoord = {1.0f, 1.0f};
    vertices[3].TexCoord = {1.0f, 0.0f};
    for (Vertex& vertex : vertices) {
        vertex.Normal = {0.0f, 0.0f, -1.0f};
    }
    return Mesh(std::move(vertices), {0, 1, 2, 0, 2, 3});
}

Mesh Mesh::Box(glm::vec3 size) {
    glm::vec3 half = size * 0.5f;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Each face: its outward normal and two axes across it, ordered so that the corners run clockwise from outside.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& normal : normals) {
        // The top and bottom faces need another up axis, since the cross product with a parallel
        // one would be zero.
        glm::vec3 up = std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 right = glm::cross(normal, up);
        auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const glm::vec2& corner : corners) {
            Vertex vertex;
            // Scales each axis by its own half size. Only the position is scaled, so the normal
            // keeps length one. Faces don't share vertices, which gives 24 in all and flat
            // shading.
            vertex.Position = (normal + right * corner.x + up * corner.y) * half;
            vertex.Normal = normal;
            vertex.TexCoord = corner * 0.5f + 0.5f;
            vertices.push_back(vertex);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int ring = 0; ring <= rings; ++ring) {
        float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        // Makes one column more than segments: the last lies on the first but has u 1 instead of
        // 0, so the texture doesn't run backwards across the seam.
        for (int segment = 0; segment <= segments; ++segment) {
            float azimuth = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
            glm::vec3 direction(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                std::sin(polar) * std::sin(azimuth));
            Vertex vertex;
            vertex.Position = direction * radius;
            vertex.Normal = direction;
            vertex.TexCoord = {static_cast<float>(segment) / segments, 1.0f - static_cast<float>(ring) / rings};
            vertices.push_back(vertex);
        }
    }
    auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            // With 4 segments a ring has 5 columns, so ring 1, segment 2 has topLeft 7 and
            // bottomLeft 12. Next to a pole one of the two triangles has practically no area,
            // because a whole ring of vertices meets there.
            std::uint32_t topLeft = ring * columns + segment;
            std::uint32_t bottomLeft = topLeft + columns;
            indices.insert(indices.end(), {topLeft, topLeft + 1, bottomLeft, topLeft + 1, bottomLeft + 1, bottomLeft});
        }
    }
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    float half = height * 0.5f;
    for (int segment = 0; segment <= segments; ++segment) {
        float azimuth = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
        glm::vec3 direction(std::cos(azimuth), 0.0f, std::sin(azimuth));
        for (float y : {half, -half}) {
            Vertex vertex;
            vertex.Position = direction * radius + glm::vec3(0.0f, y, 0.0f);
            vertex.Normal = direction;
            vertex.TexCoord = {static_cast<float>(segment) / segments, y > 0.0f ? 1.0f : 0.0f};
            vertices.push_back(vertex);
        }
    }
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
        std::uint32_t top = segment * 2;
        indices.insert(indices.end(), {top, top + 2, top + 1, top + 2, top + 3, top + 1});
    }
    // Caps get vertices of their own, since the side's normals point outwards and these point up
    // or down. With 3 segments the side takes vertices 0 to 7, the top cap has its centre at 8 and
    // its rim at 9 to 12, and the bottom centre is 13.
    for (float side : {1.0f, -1.0f}) {
        auto centre = static_cast<std::uint32_t>(vertices.size());
        Vertex middle;
        middle.Position = {0.0f, half * side, 0.0f};
        middle.Normal = {0.0f, side, 0.0f};
        vertices.push_back(middle);
        for (int segment = 0; segment <= segments; ++segment) {
            float azimuth = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
            Vertex rim = middle;
            rim.Position = glm::vec3(std::cos(azimuth) * radius, half * side, std::sin(azimuth) * radius);
            vertices.push_back(rim);
        }
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            std::uint32_t first = centre + 1 + segment;
            // Seen from outside, the bottom rim runs the other way round, so its order is swapped
            // to stay clockwise.
            if (side > 0.0f) {
                indices.insert(indices.end(), {centre, first + 1, first});
            } else {
                indices.insert(indices.end(), {centre, first, first + 1});
            }
        }
    }
    return Mesh(std::move(vertices), std::move(indices));
}

}  // namespace Zentor::Engine
