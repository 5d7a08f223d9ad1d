#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outlines.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderColors.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenTransition.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/CameraMath.h"
#include "platform/render/gl/NullRenderer.h"

namespace {
// The screen size is this system's to keep; it goes back with the rest of the process
// (platform/core/ProcessState.h).
[[maybe_unused]] const bool kScreenResetHooked =
    ProcessState::OnReset([] { Screen::SetSize(Screen::kStartSize); });

float MaxScale(const Matrix4x4& m) {
    return std::sqrt(std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                               glm::dot(Vector3(m[2]), Vector3(m[2]))}));
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) {
    previous_ = current_;
    current_ = this;
    SetRenderer(std::move(renderer));
}

RenderSystem::~RenderSystem() {
    // Assets released from here on must not reach into a renderer that is going away.
    current_ = previous_;
    renderer_.reset();
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    serial_ = ++nextSerial_;
    Screen::SetSize(renderer_->DrawableSize());
}

void RenderSystem::BeginFrame() {
    // Game code in this frame's updates maps through the size it will be drawn at.
    Screen::SetSize(renderer_->DrawableSize());
}

void RenderSystem::Collect() {
    frame_.Clear();
    culled_ = 0;
    const glm::ivec2 size = renderer_->DrawableSize();
    Screen::SetSize(size);

    if (Light* light = Light::main()) {
        frame_.light = light->Describe();
    } else {
        frame_.light = LightDesc{};
        frame_.light.intensity = 0;  // ambient only
        frame_.light.shadows = false;
    }

    Camera* cam = Camera::view();
    if (cam) {
        frame_.camera = cam->Describe();
        frame_.clearColor = ToRgba(cam->backgroundColor);
        const CameraMatrices m = ComputeCamera(frame_.camera, size);
        const Frustum frustum = FrustumFromMatrix(m.viewProj);
        const bool shadows = frame_.light.shadows && frame_.light.intensity > 0;

        const auto& meshes = MeshRenderer::all();
        for (size_t i = 0; i < meshes.size(); ++i) {
            MeshRenderer* r = meshes[i];
            if (!r->mesh || !r->isActiveAndEnabled()) continue;
            const bool casts = shadows && r->castShadows;
            if (r->color.a <= 0 && !casts) continue;
            const Matrix4x4& model = r->transform().localToWorldMatrix();
            if (cullMeshes && !casts) {
                const Vector3 c = Vector3(model * Vector4(r->mesh->sphereCenter(), 1));
                if (!SphereInFrustum(frustum, c, r->mesh->sphereRadius() * MaxScale(model))) {
                    ++culled_;
                    continue;
                }
            }
            const MeshId id = r->mesh->GpuId();
            if (!id) continue;
            MeshDraw& d = frame_.meshes.emplace_back();
            d.mesh = id;
            d.model = model;
            d.color = ToRgba(r->color);
            d.castShadows = r->castShadows;
            d.receiveShadows = r->receiveShadows;
            d.unlit = r->unlit;
        }

        const auto& sprites = SpriteRenderer::all();
        for (size_t i = 0; i < sprites.size(); ++i) {
            SpriteRenderer* s = sprites[i];
            if (!s->isActiveAndEnabled() || s->color.a <= 0) continue;
            const Transform& t = s->transform();
            const Vector3 scale = t.lossyScale();
            SpriteDraw& d = frame_.sprites.emplace_back();
            d.position = t.position();
            d.size = {s->size.x * std::abs(scale.x), s->size.y * std::abs(scale.y)};
            d.color = ToRgba(s->color);
            d.texture = s->texture ? s->texture->GpuId() : TextureId{};
            d.rotationRadians = glm::radians(s->rotation);
        }

        const auto& effects = ParticleSystem::all();
        for (size_t i = 0; i < effects.size(); ++i)
            if (effects[i]->isActiveAndEnabled()) effects[i]->AppendTo(frame_.particles);

        Outlines::AppendTo(frame_.outlines);
    } else {
        frame_.camera = CameraDesc{};
        frame_.clearColor = RenderColor(0, 0, 0, 1);  // no camera: nothing of the room to show
    }

    if (overlay_) overlay_(frame_, size);

    const auto& transitions = ScreenTransition::all();
    for (size_t i = 0; i < transitions.size(); ++i)
        if (transitions[i]->isActiveAndEnabled()) transitions[i]->AppendTo(frame_, size);
}

void RenderSystem::Render() {
    Collect();
    if (drawFrames) renderer_->Render(frame_);
}
