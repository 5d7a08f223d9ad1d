/*
 * Keeps a process-wide list of outlined objects, at most one entry per object, and turns it into
 * outline draws. Entries hold a Ref, which tests false once its object is destroyed; Add, Remove
 * and AppendTo drop such entries, while count() and Contains() only pass over them.
 */
#include "platform/render/Outlines.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderColors.h"

std::vector<Outlines::Entry>& Outlines::entries() {
    struct Outlined {
        std::vector<Entry> entries;
    };
    return ProcessState::Part<Outlined>().entries;
}

void Outlines::Prune() {
    std::erase_if(entries(), [](const Entry& e) { return !e.object; });
}

void Outlines::Add(GameObject& go, Color color, float widthPx) {
    // The isfinite test is needed for NaN, which would slip past the <= 0 comparison.
    if (!std::isfinite(widthPx) || widthPx <= 0) {
        Log::Warning("Outlines: width " + std::to_string(widthPx) + " for '" + go.name() + "', using 3 px");
        widthPx = 3.0f;
    }
    Prune();
    for (Entry& e : entries()) {
        if (e.object.get() == &go) {
            e.color = color;
            e.width = widthPx;
            return;
        }
    }
    entries().push_back({Ref<GameObject>(&go), color, widthPx});
}

void Outlines::Remove(GameObject& go) {
    std::erase_if(entries(), [&](const Entry& e) { return !e.object || e.object.get() == &go; });
}

bool Outlines::Contains(const GameObject& go) {
    for (const Entry& e : entries())
        if (e.object.get() == &go) return true;
    return false;
}

int Outlines::count() {
    int n = 0;
    for (const Entry& e : entries()) n += e.object ? 1 : 0;
    return n;
}

void Outlines::Clear() {
    entries().clear();
}

void Outlines::AppendTo(std::vector<OutlineDraw>& out) {
    static std::vector<MeshRenderer*> parts;  // capacity kept between frames
    Prune();
    for (const Entry& e : entries()) {
        // Not null here, since Prune() has just dropped the entries of destroyed objects.
        GameObject* go = e.object.get();
        if (!go->activeInHierarchy()) continue;
        parts.clear();
        go->GetComponentsInChildren(parts);
        for (MeshRenderer* r : parts) {
            if (!r->enabled() || !r->mesh) continue;
            // The first call for a mesh uploads it, so outlining can be what puts it on the
            // renderer. An empty id means no renderer or a malformed mesh.
            const MeshId id = r->mesh->GpuId();
            if (!id) continue;
            out.push_back({id, r->transform().localToWorldMatrix(), ToRgba(e.color), e.width});
        }
    }
}
