/*
 * Builds a vertex array and its two buffers, recording the attribute layout in it.
 */
#include "engine/render/VertexArray.h"

#include <GLES3/gl3.h>

namespace Zentor::Engine {

VertexArrayObjects CreateVertexArray(std::size_t stride, std::initializer_list<VertexAttribute> attributes) {
    VertexArrayObjects objects;
    glGenVertexArrays(1, &objects.VertexArray);
    glGenBuffers(1, &objects.VertexBuffer);
    glGenBuffers(1, &objects.IndexBuffer);
    // Bound first because the index buffer binding and attribute settings are stored in the
    // current vertex array.
    glBindVertexArray(objects.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, objects.VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, objects.IndexBuffer);
    for (const auto& attribute : attributes) {
        const auto slot = static_cast<GLuint>(attribute.Slot);
        glEnableVertexAttribArray(slot);
        // Captures the buffer bound to GL_ARRAY_BUFFER; the pointer argument is a byte offset into
        // it.
        glVertexAttribPointer(slot, attribute.Components, attribute.Type, attribute.Normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.Offset));
    }
    return objects;
}

}  // namespace Zentor::Engine
