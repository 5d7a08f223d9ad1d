#pragma once
// The renderer entry point the engine talks to. GLRenderer draws with OpenGL; NullRenderer
// stands in for headless runs and tests.
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/render/gl/MeshData.h"
#include "platform/render/gl/RenderFrame.h"

// What the last Render() drew; totals add up over the renderer's life.
struct RenderStats {
    uint64_t frames = 0;
    uint32_t meshDraws = 0;  // mesh draws handed in that were valid
    uint32_t meshesCulled = 0;
    uint32_t outlineDraws = 0;
    uint32_t spriteDraws = 0;
    uint32_t particleDraws = 0;
    uint32_t uiQuads = 0;
    uint32_t uiTexts = 0;
    uint32_t drawCalls = 0;  // GPU draw calls issued (0 for the null renderer)
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Uploads once; the id stays valid until DestroyMesh. An invalid or empty mesh gives {}.
    virtual MeshId UploadMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshId id) = 0;
    // Tightly packed RGBA8 rows, first row at the top. Wrong sizes give {} and a log line.
    virtual TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba,
                                    bool smooth = true) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    virtual void Render(const RenderFrame& frame) = 0;

    // Size of the area drawn into, in pixels (the UI's coordinate space).
    virtual glm::ivec2 DrawableSize() const = 0;
    // The last rendered frame as RGBA8, top row first. False when there is nothing to read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    bool SavePng(const std::string& path);

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};
