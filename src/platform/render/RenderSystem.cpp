#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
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
float MaxScale(const Matrix4x4& m) {
    return std::sqrt(std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                               glm::dot(Vector3(m[2]), Vector3(m[2]))}));
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    // Room for a busy screen's interface from the start, so the first popup drawn over a scene
    // does not grow the frame's lists mid-game.
    frame_.ui.reserve(2048);
    frame_.uiText.reserve(16384);
    // And for a screenful of particles, so the biggest burst so far is not what sizes the list.
    frame_.particles.reserve(8192);
    SetRenderer(std::move(renderer));
}

RenderSystem::~RenderSystem() {
    // Assets released from here on must not reach into a renderer that is going away.
    CurrentSlot() = previous_;
    renderer_.reset();
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    serial_ = ++ProcessState::Part<Serials>().last;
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

        // Every renderer still looks at its fields (they are plain members, set from anywhere) and
        // takes its transform's world matrix, which the transform itself keeps until it moves; what
        // is made from the two (the culling sphere, the mesh's id) is kept in the list and made
        // again only when the transform's version or the mesh changed.
        const uint32_t serial = Current() ? Current()->serial_ : 0;  // whose ids Mesh::GpuId hands out
        MeshRenderer::List& meshes = MeshRenderer::list();
        for (size_t i = 0; i < meshes.size(); ++i) {
            const MeshRenderer* r = meshes[i];
            Mesh* mesh = r->mesh.get();
            MeshRenderer::Kept& k = meshes.record(i);
            const Transform& t = *k.transform;
            if (!mesh || !r->enabled() || !t.gameObject().activeInHierarchy()) continue;
            const bool casts = shadows && r->castShadows;
            if (r->color.a <= 0 && !casts) continue;
            const Matrix4x4& model = t.localToWorldMatrix();
            const uint64_t uid = mesh->uid();
            if (cullMeshes && !casts) {
                if (const uint64_t placedAt = t.worldVersion();
                    placedAt != k.sphereAt || uid != k.sphereMesh) {
                    k.sphereAt = placedAt;
                    k.sphereMesh = uid;
                    k.sphereCenter = Vector3(model * Vector4(mesh->sphereCenter(), 1));
                    k.sphereRadius = mesh->sphereRadius() * MaxScale(model);
                }
                if (!SphereInFrustum(frustum, k.sphereCenter, k.sphereRadius)) {
                    ++culled_;
                    continue;
                }
            }
            // Asked only of meshes that are drawn, as it uploads on first use.
            if (uid != k.idMesh || serial != k.idSerial) {
                k.id = mesh->GpuId();
                k.idMesh = uid;
                k.idSerial = serial;
            }
            if (!k.id) continue;
            // Built in place: a temporary copied in costs more than the fields themselves. Field
            // by field, as not every standard library builds an aggregate from emplace_back's
            // arguments yet.
            MeshDraw& d = frame_.meshes.emplace_back();
            d.mesh = k.id;
            d.model = model;
            d.color = ToRgba(r->color);
            d.castShadows = r->castShadows;
            d.receiveShadows = r->receiveShadows;
            d.unlit = r->unlit;
        }

        SpriteRenderer::List& sprites = SpriteRenderer::list();
        for (size_t i = 0; i < sprites.size(); ++i) {
            const SpriteRenderer* s = sprites[i];
            SpriteRenderer::Kept& k = sprites.record(i);
            const Transform& t = *k.transform;
            if (!s->enabled() || !t.gameObject().activeInHierarchy() || s->color.a <= 0) continue;
            // The world scale is gathered up the parents: kept until the transform moves.
            if (const uint64_t placedAt = t.worldVersion(); placedAt != k.scaledAt) {
                k.scaledAt = placedAt;
                const Vector3 scale = t.lossyScale();
                k.scale = {std::abs(scale.x), std::abs(scale.y)};
            }
            SpriteDraw& d = frame_.sprites.emplace_back();
            d.position = t.position();
            d.size = s->size * k.scale;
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
