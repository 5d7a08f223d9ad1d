/*
 * Turns a pair of GLSL sources into a linked program and looks up its uniforms. Build compiles
 * both stages, links them, and replaces the held program only on success, so a failed rebuild
 * leaves the previous one usable. Uniform fills a small cache that belongs to the current program
 * and is emptied when Build swaps it. A GL context must be current for all of this, including
 * destruction.
 */
#include "platform/render/gl/GLProgram.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/ShaderDialect.h"

namespace {

GLuint Compile(std::string_view name, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    // GL joins the strings in order, so the dialect header comes before the shader's own text.
    // Null lengths mean both are zero-terminated.
    const char* parts[] = {ShaderDialect::Header(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GL: " + std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GLProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is not compiled when the vertex stage failed, so one log line names the
    // first problem.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders still attached to a program are only marked for deletion; GL frees them together
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("GL: " + std::string(name) + " program does not link: " + log);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    // Locations are valid only for the program they were queried from.
    uniforms_ = {};
    return true;
}

GLint GLProgram::Uniform(const char* name) const {
    for (CachedUniform& u : uniforms_) {
        // Compares pointers, not text, so callers should pass string literals, which keep their
        // address and outlive the cache.
        if (u.name == name) return u.location;
        // Slots fill from the front, so the first null name ends the search. A location of -1 is
        // cached too; glUniform calls ignore it.
        if (!u.name) {
            u = {name, glGetUniformLocation(id_, name)};
            return u.location;
        }
    }
    // Reached when all 16 slots hold other names: the lookup still works but asks GL each time.
    return glGetUniformLocation(id_, name);
}
