#pragma once
// Pictures from the real GL renderer for the screenshot tests: one hidden window for the whole
// run, a frame drawn with GL on demand, and colour look-ups on what came back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/render/gl/PixelImage.h"
#include "platform/render/gl/RenderDevice.h"
#include "platform/render/gl/RenderTypes.h"

namespace glshots {

constexpr int kW = 1280, kH = 720;

// One hidden window for the whole run: closing the last GL window unloads the driver, whose own
// globals would then read as leaked. Null where no OpenGL 3.3 context can be made.
inline RenderDevice* SharedDevice() {
    static RenderDevice* device = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderDeviceOptions o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.vsync = false;
        o.resizable = false;
        return RenderDevice::Create(o).release();
    }();
    return device;
}

// Draws the current state with GL (the frames before it went to the null renderer, which is much
// quicker on a software driver) and saves it as `name` under PRANK_SHOTS_DIR when that is set.
inline PixelImage Shoot(Engine& engine, RenderSystem& render, const char* name) {
    PixelImage img;
    std::unique_ptr<GLRenderer> gl = GLRenderer::Create(*SharedDevice());
    if (!gl) {
        ADD_FAILURE() << "the GL renderer did not start";
        return img;
    }
    render.SetRenderer(std::move(gl));
    engine.Step(1.f / 60.f);  // one frame, so the images pick up their textures on the new renderer
    EXPECT_TRUE(render.renderer().ReadPixels(img.rgba, img.width, img.height));
    if (const char* dir = std::getenv("PRANK_SHOTS_DIR"); dir && name)
        render.renderer().SavePng(std::string(dir) + "/" + name + ".png");
    render.SetRenderer(std::make_unique<NullRenderer>(glm::ivec2(kW, kH)));
    return img;
}

// 0..1 colour at a screen point (bottom-left origin), as the UI and the camera count pixels.
inline RenderColor At(const PixelImage& img, Vector2 p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, img.width - 1);
    const int y = std::clamp(img.height - 1 - static_cast<int>(p.y), 0, img.height - 1);
    const uint8_t* px = img.At(x, y);
    return RenderColor(px[0], px[1], px[2], px[3]) / 255.0f;
}

// The share of pixels inside `r` (every other one, a pixel in from the edge) close to `c`.
inline float Share(const PixelImage& img, const Rect& r, const RenderColor& c, float tolerance) {
    int hits = 0, all = 0;
    for (float y = r.y + 1; y < r.yMax() - 1; y += 2)
        for (float x = r.x + 1; x < r.xMax() - 1; x += 2) {
            const RenderColor p = At(img, {x, y});
            ++all;
            hits += std::abs(p.x - c.x) < tolerance && std::abs(p.y - c.y) < tolerance &&
                    std::abs(p.z - c.z) < tolerance;
        }
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
}

}  // namespace glshots
