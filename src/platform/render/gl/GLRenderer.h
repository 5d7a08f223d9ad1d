#pragma once
// The OpenGL 3.3 renderer: shadow-mapped, flat-shaded meshes batched by instancing, outlines
// drawn over everything, camera-facing sprites and particles, and a batched UI layer with rounded
// panels, filled images and crisp baked text. Draws into its own (multisampled) framebuffer
// and copies the result to the window.
#include "platform/render/gl/GLApi.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/CameraMath.h"
#include "platform/render/gl/GLProgram.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/render/gl/UiGeometry.h"

class RenderDevice;

struct GLRendererOptions {
    int msaaSamples = 4;  // 0 or 1: no multisampling
    int shadowMapSize = 2048;
    int glyphAtlasSize = 1024;
};

class GLRenderer final : public Renderer {
public:
    // Null (and a log line) when the shaders or framebuffers cannot be made on this driver.
    static std::unique_ptr<GLRenderer> Create(RenderDevice& device, const GLRendererOptions& options = {});
    ~GLRenderer() override;

    MeshId UploadMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId id) override;
    TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba,
                            bool smooth = true) override;
    void DestroyTexture(TextureId id) override;
    void Render(const RenderFrame& frame) override;
    glm::ivec2 DrawableSize() const override;
    // Reads the last frame from the renderer's own framebuffer, so it works before or after Swap.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 normal[3];  // normal matrix columns; w of [0]: receive shadows, of [1]: unlit
        glm::vec4 color;
    };
    struct SortItem {
        uint64_t key;
        uint32_t index;
        const GpuMesh* mesh;
    };
    struct MeshBatch {
        const GpuMesh* mesh;
        uint32_t firstInstance, count;
    };
    struct Billboard {
        glm::vec4 posSize;
        uint8_t color[4];
        glm::vec2 heightRot;
    };
    struct BillboardBatch {
        GLuint texture;  // 0: round dot
        uint32_t first, count;
        bool particles;
    };
    struct UiBatch {
        GLuint texture;
        uint32_t firstIndex, count;
    };

    GLRenderer(RenderDevice& device, const GLRendererOptions& options);
    bool Init();
    bool EnsureTargets(glm::ivec2 size);
    void DestroyTargets();

    void PrepareMeshes(const RenderFrame& frame, const CameraMatrices& cam, const ShadowMatrices* shadow);
    void PrepareBillboards(const RenderFrame& frame);
    bool BuildUi(const RenderFrame& frame);
    void BindInstances(uint32_t firstInstance);
    void DrawMeshBatches(const std::vector<MeshBatch>& batches, uint32_t base);
    void DrawOutlines(const RenderFrame& frame, const CameraMatrices& cam);
    void DrawBillboards(const CameraMatrices& cam);
    void DrawUi(glm::ivec2 size);
    void Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes);
    const GpuMesh* FindMesh(MeshId id);
    GLuint FindTexture(TextureId id);

    RenderDevice& device_;
    GLRendererOptions options_;
    GLProgram lit_, shadow_, outline_, billboard_, ui_;

    // Render targets.
    glm::ivec2 targetSize_{0, 0};
    int samples_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    bool hasFrame_ = false;

    // Resources.
    std::unordered_map<uint32_t, GpuMesh> meshes_;
    std::unordered_map<uint32_t, GLuint> textures_;
    uint32_t nextMesh_ = 1, nextTexture_ = 1;
    GlyphAtlas atlas_;
    GLuint instanceVbo_ = 0, billboardVbo_ = 0, quadVbo_ = 0, billboardVao_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    size_t instanceCapacity_ = 0, billboardCapacity_ = 0, uiVboCapacity_ = 0, uiIboCapacity_ = 0;

    // Per-frame scratch, kept to reuse capacity.
    std::vector<SortItem> sortOpaque_, sortBlend_, sortShadow_;
    std::vector<Instance> instances_;
    std::vector<MeshBatch> opaqueBatches_, blendBatches_, shadowBatches_;
    uint32_t blendBase_ = 0, shadowBase_ = 0;
    std::vector<Billboard> billboards_;
    std::vector<BillboardBatch> billboardBatches_;
    std::vector<uint32_t> spriteOrder_;
    UiMesh uiMesh_;
    std::vector<UiBatch> uiBatches_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<glm::vec4> glyphUvs_;  // atlas uvs of glyphs_, looked up once for every copy

    bool warnedMesh_ = false, warnedTexture_ = false, warnedAtlas_ = false;
};
