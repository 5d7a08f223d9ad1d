#include "ads/HouseBannerSlot.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void HouseBannerSlot::Awake() {
    if (Button* b = button.get())
        b->onClick.AddListener([self = Ref<HouseBannerSlot>(this)] {
            if (HouseBannerSlot* s = self.get(); s && s->onClick) s->onClick();
        });
    if (GameObject* r = root.get()) r->SetActive(false);
}

void HouseBannerSlot::Show(const void* owner, const HouseCreative& card) {
    owner_ = owner;
    if (Text* t = headline.get()) t->text(card.headline);
    if (Text* t = body.get()) t->text(card.body);
    if (Text* t = ctaText.get()) t->text(card.callToAction);
    if (showPicture)
        if (Image* i = icon.get()) showPicture(*i, card.icon);
    if (GameObject* r = root.get()) r->SetActive(true);
}

void HouseBannerSlot::Hide(const void* owner) {
    if (owner_ != owner) return;
    owner_ = nullptr;
    onClick = nullptr;
    if (GameObject* r = root.get()) r->SetActive(false);
}

bool HouseBannerSlot::visible() const {
    const GameObject* r = root.get();
    return r && r->activeSelf();
}
