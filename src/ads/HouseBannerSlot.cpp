/*
 * Shows one small ad card and keeps it clear of the popup that findCard reports. Show records the
 * owner and fills the widgets, then cardRule decides: Beside moves the slot next to the popup or
 * leaves it hidden, while GiveWay keeps its place and hides as long as the two overlap.
 * PopupChanged applies the second rule again, and Hide empties the slot for its current owner.
 */
#include "ads/HouseBannerSlot.h"

#include "ads/AdLayout.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void HouseBannerSlot::Awake() {
    if (Button* b = button.get())
        b->onClick.AddListener([self = Ref<HouseBannerSlot>(this)] {
            // Reads onClick at the time of the click, so the owner may set or replace it after
            // Awake.
            if (HouseBannerSlot* s = self.get(); s && s->onClick) s->onClick();
        });
    if (GameObject* r = root.get()) r->SetActive(false);
}

void HouseBannerSlot::Show(const void* owner, const HouseCreative& card) {
    // Recorded even when the slot then stays hidden, so that PopupChanged can bring the card back
    // and Hide still finds its owner.
    owner_ = owner;
    if (Text* t = headline.get()) t->text(card.headline);
    if (Text* t = body.get()) t->text(card.body);
    if (Text* t = ctaText.get()) t->text(card.callToAction);
    if (showPicture)
        if (Image* i = icon.get()) showPicture(*i, card.icon);
    GameObject* r = root.get();
    if (!r) return;
    r->SetActive(cardRule == CardRule::Beside ? PlaceBesideCard() : ClearOfCard());
}

// No popup, or no rectangle to compare, counts as clear. root must be set; both callers test it
// first.
bool HouseBannerSlot::ClearOfCard() const {
    Rect card;
    if (!findCard || !findCard(card)) return true;
    const RectTransform* rt = root->GetComponent<RectTransform>();
    return !rt || !AdLayout::Overlaps(rt->GetScreenRect(), card);
}

void HouseBannerSlot::PopupChanged(bool open) {
    GameObject* r = root.get();
    if (cardRule != CardRule::GiveWay || !r || !owner_) return;
    r->SetActive(!open || ClearOfCard());
}

bool HouseBannerSlot::PlaceBesideCard() {
    Rect card;
    if (!findCard || !findCard(card)) return true;
    RectTransform* rt = root->GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!rt || !canvas) return true;
    // The placing is done in screen pixels but the transform takes canvas units, so sizes are
    // multiplied by scale and the answer divided by it. At scale 2 the gap of 20 becomes 40
    // pixels.
    const float scale = canvas->scaleFactor();
    const glm::ivec2 px = Canvas::screenSize();
    const Rect screen{0, 0, static_cast<float>(px.x), static_cast<float>(px.y)};
    const Vector2 size = rt->sizeDelta();
    Rect place;
    if (!AdLayout::PlaceBeside(screen, card, size.x * scale, size.y * scale, kCardGap * scale, place)) {
        Log::Info("House ads: no room beside the popup for the medium rectangle; not shown");
        return false;
    }
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition({place.x / scale, place.y / scale});
    return true;
}

void HouseBannerSlot::Hide(const void* owner) {
    // An earlier owner that hides late must not remove the card of the one that took over.
    if (owner_ != owner) return;
    owner_ = nullptr;
    onClick = nullptr;
    if (GameObject* r = root.get()) r->SetActive(false);
}

bool HouseBannerSlot::visible() const {
    const GameObject* r = root.get();
    return r && r->activeSelf();
}
