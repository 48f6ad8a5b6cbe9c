// Attribute locations shared by the vertex arrays and the shaders' layout qualifiers.
#pragma once

#include <cstddef>

#include "engine/render/gl.h"

namespace engine {

inline constexpr GLuint meshAttributePosition = 0;
inline constexpr GLuint meshAttributeNormal = 1;
inline constexpr GLuint meshAttributeUv = 2;

inline constexpr GLuint spriteAttributePosition = 0;
inline constexpr GLuint spriteAttributeUv = 1;
inline constexpr GLuint spriteAttributeColour = 2;

// A float attribute read from the bound GL_ARRAY_BUFFER.
inline void setVertexAttribute(GLuint location, GLint components, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

}  // namespace engine
