#pragma once
// A place on the screen where the house-ad network shows a small ad: the banner along the bottom
// edge, the medium rectangle inside popups. One card at a time, with the "Ad" badge.
#include <functional>
#include <string>

#include "ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/gl/RenderTypes.h"

class Button;
class Image;
class Text;

class HouseBannerSlot : public Component {
public:
    Ref<GameObject> root;
    Ref<Text> headline, body, ctaText;
    Ref<Image> icon;
    Ref<Button> button;
    std::function<void(Image&, const std::string& picture)> showPicture;
    std::function<void()> onClick;  // set by the ad that owns the slot
    // The open popup card's screen rectangle, false when none is open. A slot shown with popups
    // goes beside the card or stays hidden; the bottom banner gives way while a card reaches into
    // its strip.
    std::function<bool(Rect& card)> findCard;
    enum class CardRule { Beside, GiveWay };
    CardRule cardRule = CardRule::Beside;

    void Awake() override;
    // Shows the card for `owner` (any tag of the ad that shows it); Hide only hides the same owner's.
    void Show(const void* owner, const HouseCreative& card);
    void Hide(const void* owner);
    bool visible() const;
    // A popup opens (true) or closes: a slot that gives way hides or comes back.
    void PopupChanged(bool open);
    const void* owner() const { return owner_; }

private:
    static constexpr float kCardGap = 20;  // canvas units between the card and the ad
    bool PlaceBesideCard();
    bool ClearOfCard() const;
    const void* owner_ = nullptr;
};
