#pragma once
// A place on the screen where the house-ad network shows a small ad: the banner along the bottom
// edge, the medium rectangle inside popups. One card at a time, with the "Ad" badge.
#include <functional>
#include <string>

#include "ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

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

    void Awake() override;
    // Shows the card for `owner` (any tag of the ad that shows it); Hide only hides the same owner's.
    void Show(const void* owner, const HouseCreative& card);
    void Hide(const void* owner);
    bool visible() const;
    const void* owner() const { return owner_; }

private:
    const void* owner_ = nullptr;
};
