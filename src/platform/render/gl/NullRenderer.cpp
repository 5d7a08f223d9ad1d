/*
 * Does a renderer's bookkeeping without a GPU: uploads are checked and given ids, and Render turns
 * a frame into counts. Uploading, destroying and Render share two sets of live ids, so a mesh draw
 * counts only between its mesh's upload and its destruction.
 */
#include "platform/render/gl/NullRenderer.h"

#include "platform/core/Log.h"

MeshId NullRenderer::UploadMesh(const MeshData& mesh) {
    if (mesh.empty() || !mesh.IsValid()) {
        Log::Warning("NullRenderer: refusing an empty or malformed mesh");
        return {};
    }
    meshes_.insert(nextMesh_);
    // Ids start at 1, so the first mesh gets 1 and the second 2; 0 stays free for the {} that a
    // refused upload returns.
    return MeshId{nextMesh_++};
}

void NullRenderer::DestroyMesh(MeshId id) {
    meshes_.erase(id.value);
}

TextureId NullRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba, bool) {
    // The cast makes the product a size_t, not an int. The match must be exact: a 2x2 texture
    // needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Warning("NullRenderer: texture size does not match its pixel data");
        return {};
    }
    textures_.insert(nextTexture_);
    return TextureId{nextTexture_++};
}

void NullRenderer::DestroyTexture(TextureId id) {
    textures_.erase(id.value);
}

void NullRenderer::Render(const RenderFrame& frame) {
    // Counts start at zero for each frame; only frames carries over.
    RenderStats s;
    s.frames = stats_.frames + 1;
    // Count what a real backend would accept, so tests see the same numbers either way.
    for (const MeshDraw& d : frame.meshes) s.meshDraws += meshes_.contains(d.mesh.value) ? 1 : 0;
    for (const OutlineDraw& d : frame.outlines) s.outlineDraws += meshes_.contains(d.mesh.value) ? 1 : 0;
    s.spriteDraws = static_cast<uint32_t>(frame.sprites.size());
    s.particleDraws = static_cast<uint32_t>(frame.particles.size());
    for (const UiDraw& d : frame.ui) {
        if (d.kind == UiDraw::Kind::Text) {
            s.uiTexts += d.textLength > 0 ? 1 : 0;
        } else {
            ++s.uiQuads;
        }
    }
    stats_ = s;
}

bool NullRenderer::ReadPixels(std::vector<uint8_t>&, int&, int&) {
    Log::Warning("NullRenderer: no pixels to read in a headless run");
    return false;
}
