#include "platform/render/MeshRenderer.h"

MeshRenderer::List& MeshRenderer::list() {
    static List l;
    return l;
}

MeshRenderer::~MeshRenderer() {
    // Normally gone already through OnDisable; never left behind as a dangling entry.
    list().Remove(slot_);
}

void MeshRenderer::OnEnable() {
    list().Add(this, slot_, Kept{.transform = &transform()});
}

void MeshRenderer::OnDisable() {
    list().Remove(slot_);
}
