#pragma once
// The full-screen player of the house-ad network: one card over the whole screen with its
// headline, text, picture, the "Ad" badge, a call-to-action button and a close button. What the
// countdown means depends on the kind: an interstitial or launch ad can be closed once it has
// run out; a rewarded ad can be closed at any time but pays only when it has run out. Counts real
// time, so it runs while the game is paused.
#include <functional>
#include <string>

#include "ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Button;
class Image;
class Text;

class HouseAdScreen : public Component {
public:
    enum class Kind { Interstitial, Rewarded, AppOpen, NativeFull };
    struct Outcome {
        bool watchedToEnd = false;
        int clicks = 0;
    };

    Ref<GameObject> root;  // what is shown while an ad plays
    Ref<Text> headline, body, countdown, kindLabel;
    Ref<Image> picture, icon;
    Ref<Button> closeButton, ctaButton;
    Ref<Text> ctaText;
    std::function<void(Image&, const std::string& picture)> showPicture;

    void Awake() override;
    void Update() override;

    // Starts a card; done runs once, when the player closes it.
    void Play(Kind kind, const HouseCreative& card, double seconds, std::function<void(Outcome)> done);
    bool playing() const { return playing_; }
    Kind kind() const { return kind_; }
    double remaining() const { return remaining_; }
    // What the close button does now (tests and the automatic player press it).
    void Close();
    void ClickCallToAction();

private:
    void Refresh();

    Kind kind_ = Kind::Interstitial;
    bool playing_ = false;
    double remaining_ = 0;
    int shownSecond_ = -1;
    Outcome outcome_;
    std::function<void(Outcome)> done_;
    char buffer_[48] = {};
};
