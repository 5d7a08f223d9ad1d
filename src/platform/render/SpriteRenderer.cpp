#include "platform/render/SpriteRenderer.h"

ComponentList<SpriteRenderer>& SpriteRenderer::list() {
    static ComponentList<SpriteRenderer> l;
    return l;
}

void SpriteRenderer::OnEnable() {
    list().Add(this, slot_);
}

void SpriteRenderer::OnDisable() {
    list().Remove(slot_);
}
