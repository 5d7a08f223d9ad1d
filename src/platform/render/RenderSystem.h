#pragma once
// Draws the scene once a frame, in the engine's Render step: one reused RenderFrame is filled
// from the view camera, the first light, every enabled mesh renderer, sprite, particle system and
// outline, then the UI (through the overlay the app wires in) and any playing screen transition,
// and handed to the current renderer (the GL one in a window, the null one headless, so a
// headless run still pays for the collection work). Nothing is allocated once the frame's lists
// have grown to fit the scene.
//
// Mesh renderers and sprites keep what their draws are made from in their enabled lists (see
// MeshRenderer::Kept): the culling sphere, the mesh's id and a sprite's world scale are made again
// only when the transform's version or the mesh changed, and the world matrix is the one the
// transform keeps until it moves. The frame comes out as a fresh walk would make it, in the
// lists' order.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/gl/Renderer.h"

class RenderSystem : public EngineSystem {
public:
    using Overlay = std::function<void(RenderFrame& frame, glm::ivec2 screenSize)>;

    // Without a renderer it draws into a NullRenderer of 1280x720.
    explicit RenderSystem(std::unique_ptr<Renderer> renderer = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The system of the running engine; null when none is installed.
    static RenderSystem* Current() { return CurrentSlot(); }

    Renderer& renderer() const { return *renderer_; }
    // Replaces the renderer (the old one goes now). Mesh and Texture assets upload again on first
    // use; raw ids that were taken from the old renderer and kept (a UI image's sprite) are stale.
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    // Changes with every renderer, so assets can tell whether their GPU copy is still valid.
    uint32_t rendererSerial() const { return serial_; }

    // Called after the scene is collected, to add the UI layer.
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // Meshes that can neither be seen nor throw a shadow into view are left out of the frame.
    bool cullMeshes = true;
    // Off: frames are still collected (assets upload) but not drawn; a screenshot run draws only
    // the frame it saves.
    bool drawFrames = true;
    uint32_t meshesCulled() const { return culled_; }

    // Fills the frame from the scene without drawing it (Render does both).
    void Collect();
    const RenderFrame& frame() const { return frame_; }

    void BeginFrame() override;
    void Render() override;

private:
    struct CurrentSystem {
        RenderSystem* system = nullptr;
    };
    static RenderSystem*& CurrentSlot() { return ProcessState::Part<CurrentSystem>().system; }
    // Only ever grows, so ids handed out under an old system never match a new one's.
    struct Serials {
        static constexpr bool kKeptOnReset = true;
        uint32_t last = 0;
    };
    RenderSystem* previous_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    uint32_t serial_ = 0;
    Overlay overlay_;
    RenderFrame frame_;
    uint32_t culled_ = 0;
};
