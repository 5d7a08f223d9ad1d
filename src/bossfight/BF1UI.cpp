/*
 * Callers push hit points and hits in, and each becomes a text, bar or overlay change; an unset
 * reference just skips its part. Reviving runs the other way: the button asks for a rewarded
 * advert, whose callback resets the panel and then revives the player's fighter. The callbacks
 * hold handles, so one that arrives after the HUD is gone does nothing.
 */
#include "bossfight/BF1UI.h"

#include <cstdio>

#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1Player.h"
#include "bossfight/StudentStateUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "shell/AdService.h"

void BF1UI::Start() {
    if (Button* b = reviveNowButton.get())
        b->onClick.AddListener([self = Ref<BF1UI>(this)] {
            if (BF1UI* ui = self.get()) ui->OnReviveNowButtonClick();
        });
}

void BF1UI::OnReviveNowButtonClick() {
    IAdService::ins().ShowRewarded([self = Ref<BF1UI>(this)](bool rewarded) {
        BF1UI* ui = self.get();
        if (!rewarded || !ui) return;
        // The reset stops the running countdown first, so its own callback cannot fire later for a
        // fighter who is already up.
        if (StudentStateUI* panel = ui->playerStateUI.get()) panel->ResetUI();
        if (BF1Player* p = BF1GameManager::Instance().player.get()) p->Revive();
    });
}

void BF1UI::SetTeacherHP(int hp, int maxHP) {
    std::snprintf(hpBuffer_, sizeof hpBuffer_, "%d/%d", hp, maxHP);
    if (Text* t = teacherHPText.get()) t->text(hpBuffer_);
    // The casts keep the fraction: 30 of 120 fills the bar to 0.25, where integer division would
    // give 0. A zero maximum empties it.
    if (Image* bar = hpBarProgress.get())
        UiTweens::FillAmount(*bar, maxHP != 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0.f,
                             kBarTime);
}

void BF1UI::ResetStudentStateUI() {
    for (const Ref<StudentStateUI>& panel : listStudentState)
        if (StudentStateUI* p = panel.get()) p->ResetUI();
}

void BF1UI::PlayHitEffect() {
    Image* overlay = playerHitImage.get();
    if (!overlay) return;
    overlay->gameObject().SetActive(true);
    Flash<0>();
}

// Four fades of 0.2 s, each after the last: two flashes. A new hit starts a chain of its own. Each
// step is its own function so that its completion holds only the handle (no heap for it).
template <int Step>
void BF1UI::Flash() {
    Image* overlay = playerHitImage.get();
    if (!overlay) return;
    // Steps 0 and 2 fade in, 1 and 3 fade out, and step 4 hides the overlay. This branch also ends
    // the template recursion.
    if constexpr (Step == 4) {
        overlay->gameObject().SetActive(false);
    } else {
        UiTweens::Fade(*overlay, Step % 2 == 0 ? 1.f : 0.f, kFlashStep).OnComplete([self = Ref<BF1UI>(this)] {
            if (BF1UI* ui = self.get()) ui->Flash<Step + 1>();
        });
    }
}
