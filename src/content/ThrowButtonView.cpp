/*
 * Chooses the button's face each LateUpdate from three cases: the held item at full alpha, the
 * last held item at 0.55 alpha while its row cools down, or the plain art. lastRow_ keeps the
 * item's row after the hand empties, and Picture swaps the objects only when the kind changes.
 */
#include "content/ThrowButtonView.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "player/ActionItem.h"
#include "player/Player.h"

void ThrowButtonView::Picture(int kind, float alpha) {
    // pictured_ starts at -2, so even a first call with -1 sets up the objects.
    if (kind != pictured_) {
        pictured_ = kind;
        const bool item = kind >= 0 && kind < kObjectTypeCount;
        if (GameObject* art = plainArt.get()) art->SetActive(!item);
        if (Image* i = icon.get()) i->gameObject().SetActive(item);
        if (ImageTexture* t = iconTexture.get(); t && item) {
            t->texture = pictures[static_cast<size_t>(kind)];
            t->Apply();
        }
    }
    if (Image* i = icon.get()) {
        Color c = i->color();
        c.a = alpha;
        i->color(c);
    }
}

void ThrowButtonView::LateUpdate() {
    const Player* p = player.get();
    if (!p) return;
    float left = 0;
    if (p->currentItemData) {
        lastRow_ = p->currentActionItem;
        coolStart_ = -1;
        Picture(static_cast<int>(p->currentItemData->type), 1.f);
    } else if (const ActionItem* row = lastRow_.get();
               row && row->coolingDown() && row->data.cooldownTime > 0) {
        if (coolStart_ < 0) coolStart_ = Time::time();
        const float spent = static_cast<float>(Time::time() - coolStart_);
        // With a cooldownTime of 4 and 1 s spent, left is 1 - 0.25 = 0.75.
        left = std::clamp(1.f - spent / static_cast<float>(row->data.cooldownTime), 0.f, 1.f);
        Picture(static_cast<int>(row->data.type), 0.55f);
    } else {
        lastRow_ = nullptr;
        coolStart_ = -1;
        Picture(-1, 1.f);
    }
    if (Image* s = sweep.get()) {
        const bool show = left > 0;
        if (s->gameObject().activeSelf() != show) s->gameObject().SetActive(show);
        if (show) s->fillAmount(left);
    }
}
