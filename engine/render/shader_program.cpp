/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program under a
 * single owner. Id 0 stands for "no program" throughout: a failed create() returns an object
 * holding it, and so does one that has been moved from. Compile and link errors go to the log with
 * the driver's message.
 */
#include "engine/render/shader_program.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero, and the buffer is at least one byte even when there
    // is no message.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    debugLog(std::string("[shader] ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram ShaderProgram::create(const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either result is checked, so errors in both show up in one
    // run.
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    ShaderProgram program;
    if (vertex != 0 && fragment != 0) {
        const GLuint id = glCreateProgram();
        glAttachShader(id, vertex);
        glAttachShader(id, fragment);
        glLinkProgram(id);
        GLint ok = GL_FALSE;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            program.id_ = id;
        } else {
            debugLog("[shader] program does not link: " + infoLog(id, true));
            glDeleteProgram(id);
        }
    }
    // Deleting shader 0 is ignored, so this also fits a failed stage. A shader attached to a
    // living program is only marked, and goes when that program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

ShaderProgram::~ShaderProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

// Leaving 0 behind stops the other object's destructor from deleting the program now owned here.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

// Swapping hands the old program to other, whose destructor deletes it.
ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    std::swap(id_, other.id_);
    return *this;
}

// GL answers -1 for a name that is not an active uniform, including one the linker dropped as
// unused; glUniform calls ignore location -1.
std::int32_t ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine
