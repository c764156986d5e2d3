// Sets up the GPU objects that one kind of vertex is drawn from: a vertex array with its vertex and index buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Zentor::Engine {

/// One input of a vertex: its slot (VertexSlot), component count, GL component type and where it lies in the vertex.
struct VertexAttribute {
    int Slot;
    int Components;
    std::uint32_t Type;
    bool Normalized;
    std::size_t Offset;
};

struct VertexArrayObjects {
    std::uint32_t VertexArray = 0;
    std::uint32_t VertexBuffer = 0;
    std::uint32_t IndexBuffer = 0;
};

/// Creates the objects, describes the attributes for vertices of stride bytes, and leaves the vertex array bound.
VertexArrayObjects CreateVertexArray(std::size_t stride, std::initializer_list<VertexAttribute> attributes);

}  // namespace Zentor::Engine
