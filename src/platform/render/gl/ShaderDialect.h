#pragma once
// Which shading language the current GL context speaks, chosen once the context exists: GLSL 3.30
// core on desktop GL, GLSL ES 3.00 on GLES 3.0 (phones, and WebGL2 in a browser). Shader sources
// carry no #version line; GLProgram puts the chosen dialect's header in front of each.
class ShaderDialect {
public:
    enum class Kind { Desktop330, Es300 };

    static void Select(Kind kind) { kind_ = kind; }
    static Kind current() { return kind_; }
    static bool es() { return kind_ == Kind::Es300; }
    // The #version line, and for GLES the default precisions the sources rely on.
    static const char* Header();

private:
    static inline Kind kind_ = Kind::Desktop330;
};
