#pragma once
// A renderer that draws nothing: headless runs, benchmarks of game logic, and tests that want
// to know what would have been drawn.
#include <cstdint>
#include <vector>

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
    size_t liveMeshes() const { return meshes_.live(); }
    size_t liveTextures() const { return textures_.live(); }

private:
    glm::ivec2 size_;
    uint32_t nextMesh_ = 1, nextTexture_ = 1;
    // Ids are handed out in order, so a flag per id does; room for a few thousand is made up front
    // because meshes are uploaded at their first draw, mid-game.
    class IdSet {
    public:
        IdSet() { flags_.reserve(4096); }
        void insert(uint32_t id) {
            if (id >= flags_.size()) flags_.resize(id + 1, 0);
            if (!flags_[id]) ++live_;
            flags_[id] = 1;
        }
        void erase(uint32_t id) {
            if (id < flags_.size() && flags_[id]) {
                flags_[id] = 0;
                --live_;
            }
        }
        bool contains(uint32_t id) const { return id < flags_.size() && flags_[id]; }
        size_t live() const { return live_; }

    private:
        std::vector<uint8_t> flags_;
        size_t live_ = 0;
    };
    IdSet meshes_, textures_;
};
