// A linked GLSL ES 3.00 program. Needs a current GL context; move-only.
#pragma once

#include <cstdint>

namespace engine {

class ShaderProgram {
public:
    // Logs the compiler's message and returns an invalid program on failure.
    static ShaderProgram create(const char* vertexSource, const char* fragmentSource);

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return id_ != 0; }
    std::uint32_t glId() const { return id_; }
    std::int32_t uniform(const char* name) const;

private:
    std::uint32_t id_ = 0;
};

}  // namespace engine
