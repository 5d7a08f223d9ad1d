#include "platform/render/gl/ShaderDialect.h"

const char* ShaderDialect::Header() {
    if (es()) {
        // highp everywhere: world positions and shadow-map depths need it in the fragment stage.
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}
