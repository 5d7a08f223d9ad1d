#include "platform/render/MeshRenderer.h"

ComponentList<MeshRenderer>& MeshRenderer::list() {
    static ComponentList<MeshRenderer> l;
    return l;
}

void MeshRenderer::OnEnable() {
    list().Add(this, slot_);
}

void MeshRenderer::OnDisable() {
    list().Remove(slot_);
}
