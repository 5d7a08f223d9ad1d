#pragma once
// A renderer that draws nothing: headless runs, benchmarks of game logic, and tests that want
// to know what would have been drawn.
#include <unordered_set>

#include "platform/render/gl/Renderer.h"

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 size = {1280, 720}) : size_(size) {}

    MeshId UploadMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId id) override;
    TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba,
                            bool smooth = true) override;
    void DestroyTexture(TextureId id) override;
    void Render(const RenderFrame& frame) override;
    glm::ivec2 DrawableSize() const override { return size_; }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    void SetDrawableSize(glm::ivec2 size) { size_ = size; }
    size_t liveMeshes() const { return meshes_.size(); }
    size_t liveTextures() const { return textures_.size(); }

private:
    glm::ivec2 size_;
    uint32_t nextMesh_ = 1, nextTexture_ = 1;
    std::unordered_set<uint32_t> meshes_, textures_;
};
