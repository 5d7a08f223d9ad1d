#pragma once
// A small scene that exercises every part of the renderer, and what a correct picture of it
// must show where, derived from the scene's own numbers.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/render/gl/RenderFrame.h"
#include "platform/render/gl/Renderer.h"

struct ColourProbe {
    std::string what;
    glm::vec2 pixel;  // UI pixels, bottom-left origin
    RenderColor expected;
    float tolerance;  // largest channel difference allowed, 0..1
};

struct ReferenceExpectations {
    std::vector<ColourProbe> probes;
    // Floor seen in a box's shadow and in the open, in UI pixels.
    glm::vec2 floorShadow, floorOpen;
    Rect textRect;  // a line of text sits inside
    RenderColor textColour;
    Rect outlineArea;  // the outlined box with some margin
    RenderColor outlineColour;
    glm::vec2 buttonCorner;  // just inside a rounded button's rect corner: not button colour
    RenderColor buttonColour;
};

// Uploads the meshes and fills `frame`; call once per renderer.
ReferenceExpectations BuildReferenceScene(Renderer& renderer, RenderFrame& frame);
