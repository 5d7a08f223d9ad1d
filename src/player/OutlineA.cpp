/*
 * Caches an object's drawable parts once in Awake; the visibility test and the material list then
 * work from those cached handles, so a part added later is not noticed. Registration is separate
 * from both: registered_ remembers whether the object was handed to Outlines, and destruction
 * takes it back if so.
 */
#include "player/OutlineA.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outlines.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// On the object itself, else the first active descendant that has one, depth first in child order.
template <class T, class Accept>
T* FindPart(const GameObject& go, Accept accept) {
    // The starting object is tested even when inactive; only descendants must be active, and an
    // inactive child hides its whole subtree from the search.
    if (T* t = go.GetComponent<T>(); t && accept(*t)) return t;
    for (Transform* child : go.transform().children()) {
        const GameObject& c = child->gameObject();
        if (!c.activeInHierarchy()) continue;
        if (T* t = FindPart<T>(c, accept)) return t;
    }
    return nullptr;
}

}  // namespace

void OutlineA::Awake() {
    auto any = [](const auto&) { return true; };
    renderer_ = FindPart<MeshRenderer>(gameObject(), any);
    spriteRenderer_ = FindPart<::SpriteRenderer>(gameObject(), any);
    // Searched separately because the first renderer may have no mesh, so meshFilter_ can come
    // from a different object than renderer_.
    if (MeshRenderer* holder =
            FindPart<MeshRenderer>(gameObject(), [](const MeshRenderer& r) { return r.mesh != nullptr; }))
        meshFilter_ = holder->mesh;
}

bool OutlineA::IsVisible() const {
    const MeshRenderer* r = renderer_.get();
    if (!r || !r->isActiveAndEnabled() || !r->mesh) return false;
    const MeshBounds& b = r->mesh->bounds();
    const Matrix4x4 world = r->transform().localToWorldMatrix();
    for (const Camera* cam : Camera::allCameras()) {
        // Any corner of the mesh's box (or its middle) in front of the camera and inside its view.
        for (int i = 0; i < 9; ++i) {
            // The low three bits of i choose min or max per axis: i = 5 (binary 101) gives max.x,
            // min.y, max.z. The ninth pass takes the centre.
            const Vector3 local = i == 8 ? b.center()
                                         : Vector3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                                   i & 4 ? b.max.z : b.min.z);
            const Vector3 v = cam->WorldToViewportPoint(Vector3(world * glm::vec4(local, 1.0f)));
            if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return true;
        }
    }
    return false;
}

const std::vector<OutlineA::Material>& OutlineA::SharedMaterials() {
    if (!materialsFetched_) {
        // Set even when there is no renderer, so an empty list is final too.
        materialsFetched_ = true;
        if (const MeshRenderer* r = renderer_.get()) _SharedMaterials.push_back({r->color, r->unlit});
    }
    return _SharedMaterials;
}

Color OutlineA::ColorOf(int index) {
    static constexpr std::array<Color, 4> kColors = {Color::white(), Outlines::kDefaultColor, Color::red(),
                                                     Color::green()};
    // An index outside 0 to 3, such as 7 or -1, gets the default colour, the same as index 1.
    return index >= 0 && index < static_cast<int>(kColors.size()) ? kColors[static_cast<size_t>(index)]
                                                                  : Outlines::kDefaultColor;
}

void OutlineA::Register() {
    Outlines::Add(gameObject(), ColorOf(color), widthPx);
    registered_ = true;
}

void OutlineA::Unregister() {
    // Lets OnDestroy call this whether or not the object was ever registered.
    if (!registered_) return;
    Outlines::Remove(gameObject());
    registered_ = false;
}

void OutlineA::OnDestroy() {
    Unregister();
}
