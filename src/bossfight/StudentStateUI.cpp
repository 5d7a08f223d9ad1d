/*
 * The panel switches between a heart group and a countdown group. SetHeart redraws the hearts and
 * reports zero; SetActiveRevive swaps the groups and runs the countdown coroutine, which calls
 * back and then restores the hearts. ResetUI is the early way out: it stops the countdown without
 * calling back. At most one countdown runs, held in corRevive.
 */
#include "bossfight/StudentStateUI.h"

#include <cstdio>

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void StudentStateUI::Awake() {
    heartRemaining = static_cast<int>(listHeartObject.size());
}

bool StudentStateUI::counting() const {
    const GameObject* g = reviveObject.get();
    return g && g->activeSelf();
}

void StudentStateUI::SetHeart(int heart, const std::function<void()>& OutOfHeartCallback) {
    heartRemaining = heart;
    // Only exactly zero calls back, and before the icons are drawn. The loop below reads
    // heartRemaining, not the argument, so if the callback resets the panel, the full hearts stay.
    if (heart == 0 && OutOfHeartCallback) OutOfHeartCallback();
    for (size_t i = 0; i < listHeartObject.size(); ++i)
        if (Image* icon = listHeartObject[i].get())
            icon->gameObject().SetActive(static_cast<int>(i) < heartRemaining);
}

void StudentStateUI::SetActiveRevive(std::function<void()> OnReviveCallback) {
    SetActive(heartObject, false);
    SetActive(reviveObject, true);
    StopCoroutine(corRevive);
    corRevive = StartCoroutine(IERevive(std::move(OnReviveCallback)));
}

void StudentStateUI::ShowTime(int time) {
    std::snprintf(textBuffer_, sizeof textBuffer_, "%s%ds", id == -1 ? "" : "Reviving...", time);
    if (Text* t = reviveText.get()) t->text(textBuffer_);
}

Routine StudentStateUI::IERevive(std::function<void()> OnReviveCallback) {
    int time = kReviveSeconds;
    ShowTime(time);
    if (Image* bar = respawnProgress.get()) {
        // ResetUI does not stop this tween, so a drain left from an earlier countdown is killed
        // before the bar is refilled. The new one lasts 50 s and empties as the figure reaches 0,
        // a second before the revival.
        Tweens::Kill(*bar);
        bar->fillAmount(1);
        UiTweens::FillAmount(*bar, 0, static_cast<float>(kReviveSeconds));
    }
    co_await WaitForSeconds(1);
    do {
        --time;
        ShowTime(time);
        co_await WaitForSeconds(1);
    } while (time > 0);
    // Cleared before the callback, so a ResetUI made from inside it does not try to stop the
    // coroutine that is running it.
    corRevive = {};
    if (OnReviveCallback) OnReviveCallback();
    ResetState();
}

void StudentStateUI::ResetUI() {
    StopCoroutine(corRevive);
    corRevive = {};
    ResetState();
}

void StudentStateUI::ResetState() {
    SetActive(heartObject, true);
    for (const Ref<Image>& icon : listHeartObject)
        if (Image* i = icon.get()) i->gameObject().SetActive(true);
    heartRemaining = static_cast<int>(listHeartObject.size());
    SetActive(reviveObject, false);
}
