#include "platform/render/SpriteRenderer.h"

SpriteRenderer::List& SpriteRenderer::list() {
    static List l;
    return l;
}

SpriteRenderer::~SpriteRenderer() {
    // Normally gone already through OnDisable; never left behind as a dangling entry.
    list().Remove(slot_);
}

void SpriteRenderer::OnEnable() {
    list().Add(this, slot_, Kept{.transform = &transform()});
}

void SpriteRenderer::OnDisable() {
    list().Remove(slot_);
}
