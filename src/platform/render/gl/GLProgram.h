#pragma once
// Compiling and linking GLSL programs, with readable log lines when a driver refuses one.
#include "platform/render/gl/GLApi.h"

#include <array>
#include <string_view>

class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return id_; }
    // Locations are remembered per name literal, so per-frame uniform updates skip the lookup.
    GLint Uniform(const char* name) const;
    void Use() const { glUseProgram(id_); }

private:
    struct CachedUniform {
        const char* name = nullptr;
        GLint location = -1;
    };
    GLuint id_ = 0;
    mutable std::array<CachedUniform, 16> uniforms_{};
};

// The game's shader sources.
namespace shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace shaders
