/*
 * Runs one ad card from Play to Close. Play keeps the callback and fills the widgets, Update
 * counts remaining_ down and marks a rewarded ad as watched, Refresh turns the seconds left into
 * the countdown text and the close button's state, and Close hands outcome_ to the callback. While
 * playing_ is false, ticks, closing and clicks do nothing.
 */
#include "ads/HouseAdScreen.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void HouseAdScreen::Awake() {
    if (Button* b = closeButton.get())
        b->onClick.AddListener([self = Ref<HouseAdScreen>(this)] {
            if (HouseAdScreen* s = self.get()) s->Close();
        });
    if (Button* b = ctaButton.get())
        b->onClick.AddListener([self = Ref<HouseAdScreen>(this)] {
            if (HouseAdScreen* s = self.get()) s->ClickCallToAction();
        });
    if (GameObject* r = root.get()) r->SetActive(false);
}

void HouseAdScreen::Play(Kind kind, const HouseCreative& card, double seconds,
                         std::function<void(Outcome)> done) {
    // One card at a time: one still up is over before the next starts, so its ad still closes.
    if (playing_) {
        // Cleared before the callback runs, so a callback that calls Close or Play on this screen
        // cannot set itself off again.
        playing_ = false;
        auto previous = std::move(done_);
        done_ = nullptr;
        if (previous) previous(outcome_);
    }
    kind_ = kind;
    playing_ = true;
    remaining_ = seconds;
    // -1 differs from any length of zero or more, so the Refresh below redraws even when the last
    // card showed the same second.
    shownSecond_ = -1;
    outcome_ = {};
    done_ = std::move(done);
    if (Text* t = headline.get()) t->text(card.headline);
    if (Text* t = body.get()) t->text(card.body);
    if (Text* t = ctaText.get()) t->text(card.callToAction);
    if (Text* t = kindLabel.get()) t->text(kind == Kind::Rewarded ? "REWARDED AD" : "ADVERTISEMENT");
    if (showPicture) {
        if (Image* p = picture.get()) showPicture(*p, card.picture);
        if (Image* i = icon.get()) showPicture(*i, card.icon);
    }
    if (GameObject* r = root.get()) r->SetActive(true);
    Refresh();
}

void HouseAdScreen::Update() {
    // Once the time has run out the card stays up, unchanged, until Close.
    if (!playing_ || remaining_ <= 0) return;
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        if (kind_ == Kind::Rewarded) outcome_.watchedToEnd = true;
    }
    Refresh();
}

void HouseAdScreen::Refresh() {
    // Rounded up, so 4.2 seconds left reads as 5, and 0 appears only when the time has really run
    // out. The widgets are touched only when this whole number changes.
    const int second = static_cast<int>(std::ceil(remaining_));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    const bool done = second <= 0;
    if (Button* b = closeButton.get()) b->interactable(kind_ == Kind::Rewarded || done);
    Text* t = countdown.get();
    if (!t) return;
    if (kind_ == Kind::Rewarded) {
        if (done)
            std::snprintf(buffer_, sizeof buffer_, "Reward earned! Close to collect");
        else
            std::snprintf(buffer_, sizeof buffer_, "Reward in %d s", second);
    } else if (done) {
        std::snprintf(buffer_, sizeof buffer_, "You can close this ad");
    } else {
        std::snprintf(buffer_, sizeof buffer_, "Close in %d", second);
    }
    t->text(buffer_);
}

void HouseAdScreen::Close() {
    if (!playing_) return;
    if (kind_ != Kind::Rewarded && remaining_ > 0) return;  // not closable yet
    // A rewarded ad started with zero seconds never gets past the first test in Update, so it is
    // marked as watched here.
    if (kind_ == Kind::Rewarded && remaining_ <= 0) outcome_.watchedToEnd = true;
    playing_ = false;
    if (GameObject* r = root.get()) r->SetActive(false);
    // Moved out first, because the callback may start the next card, whose own callback must stay
    // in done_.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(outcome_);
}

void HouseAdScreen::ClickCallToAction() {
    if (playing_) ++outcome_.clicks;
}
