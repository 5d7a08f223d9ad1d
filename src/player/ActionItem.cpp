/*
 * Runs one item row: which button it shows, how many uses remain and the wait between uses.
 * InitItem picks the first state, and a purchase or a reward then sets the amount and brings up
 * the Use button. Tapping Use only passes the row to the OnUseItem callback; the count drops
 * later, when UseItem is called, which also starts the cool-down. Once the cool-down ends with
 * nothing left, the row goes back to its coin or ad button.
 */
#include "player/ActionItem.h"

#include <cstdio>
#include <string>

#include "classroom/Tutorial.h"
#include "classroom/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Analytics.h"
#include "screens/BasePanel.h"
#include "shell/AdService.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {

void Show(Button* button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

// "SELECT_TOOL_PaperBall" and the like, without a string built per call on the hot path (the
// names are short enough for the small-string buffer anyway).
void LogWithKind(std::string_view prefix, ObjectType type) {
    // Room for 47 characters and the terminator; snprintf cuts a longer name short instead of
    // overrunning.
    char name[48];
    const std::string_view kind = ObjectTypeName(type);
    // A string_view need not end in a null character, so both lengths are passed explicitly.
    std::snprintf(name, sizeof name, "%.*s%.*s", static_cast<int>(prefix.size()), prefix.data(),
                  static_cast<int>(kind.size()), kind.data());
    Analytics::Current().LogEvent(name);
}

}  // namespace

// The listeners capture a Ref instead of a bare pointer, so a click that finds the row gone is
// ignored.
void ActionItem::Start() {
    const Ref<ActionItem> self(this);
    if (Button* b = useButton.get())
        b->onClick.AddListener([self] {
            if (ActionItem* row = self.get()) row->OnUseButtonClick();
        });
    if (Button* b = useCoinButton.get())
        b->onClick.AddListener([self] {
            if (ActionItem* row = self.get()) row->OnUseCoinButtonClick();
        });
    if (Button* b = adsButton.get())
        b->onClick.AddListener([self] {
            if (ActionItem* row = self.get()) row->OnUseAdsButtonClick();
        });
}

// With asUse, 5 becomes "Use(5)"; without it, plain "5", as for prices and the countdown. The
// longest int in the Use form takes 16 characters, so the buffer is large enough.
void ActionItem::SetLabel(Text* text, int value, bool asUse) {
    if (!text) return;
    char label[24];
    std::snprintf(label, sizeof label, asUse ? "Use(%d)" : "%d", value);
    text->text(label);
}

// Compares pointers, so passing null hides whichever buttons exist; a missing button is skipped by
// Show.
void ActionItem::ShowOnly(Button* shown) {
    Show(useButton.get(), shown == useButton.get());
    Show(useCoinButton.get(), shown == useCoinButton.get());
    Show(adsButton.get(), shown == adsButton.get());
}

// Puts the normal label back after the countdown has overwritten it.
void ActionItem::LabelUse() {
    if (amount == -1) {
        if (Text* t = useButtonText.get()) t->text("Use");
    } else {
        SetLabel(useButtonText.get(), amount, true);
    }
}

// Zero is stored too, so a used-up item starts locked again next time: InitItem restores only
// counts above zero.
void ActionItem::SaveAmount() {
    // Only counted uses are kept; a free item has nothing to count.
    if (amount >= 0) Prefs::Set_Item(data.id, amount);
}

void ActionItem::InitItem(const ActionItemData& itemData) {
    data = itemData;
    if (Text* t = itemNameText.get()) t->text(data.itemName);
    SetLabel(useCoinButtonText.get(), data.cost, false);
    // Saved uses come first, ahead of both the ad flag and the price.
    const int saved = Prefs::Get_Item(data.id);
    if (saved > 0) {
        // Uses bought in an earlier game: counted, like any other unlock.
        amount = saved;
        SetLabel(useButtonText.get(), saved, true);
        ShowOnly(useButton.get());
        return;
    }
    // Checked before the cost, so an ad item priced at 0 is still locked and not treated as free.
    if (data.unlockByAds) {
        ShowOnly(adsButton.get());
    } else if (data.cost <= 0) {
        amount = -1;
        if (Text* t = useButtonText.get()) t->text("Use");
        ShowOnly(useButton.get());
    } else {
        ShowOnly(useCoinButton.get());
    }
}

void ActionItem::OnUseButtonClick() {
    SoundManager::Instance().Click();
    if (!Prefs::Save_Complete_Tutorial())
        if (Tutorial* tutorial = Tutorial::Existing()) tutorial->NextTutorial();
    EquipItem();
}

// Spends nothing; equipping the same item repeatedly leaves the amount unchanged.
void ActionItem::EquipItem() {
    if (OnUseItem) OnUseItem(*this);
    LogWithKind("SELECT_TOOL_", data.type);
}

// Nothing is granted here directly. UseMoney receives two callbacks: the first unlocks the uses,
// the second opens the coin popup.
void ActionItem::OnUseCoinButtonClick() {
    SoundManager::Instance().Click();
    const Ref<ActionItem> self(this);
    Prefs::UseMoney(
        data.cost,
        [self] {
            ActionItem* row = self.get();
            if (!row) return;
            SoundManager::Instance().PlaySoundFx(StringConst::SOUND_CASH_OUT);
            // Set, not added to: the coin button appears only when the row has no counted uses
            // left.
            row->amount = row->data.buyQuantity;
            row->SaveAmount();
            row->SetLabel(row->useButtonText.get(), row->amount, true);
            row->ShowOnly(row->useButton.get());
        },
        [self] {
            ActionItem* row = self.get();
            if (!row) return;
            if (UIManager* ui = row->uiManager.get())
                if (BasePanel* popup = ui->popupGetCoin.get()) popup->gameObject().SetActive(true);
        });
}

void ActionItem::OnUseAdsButtonClick() {
    SoundManager::Instance().Click();
    // The reward may come after this row is gone (the scene changed while the ad played).
    IAdService::ins().ShowRewarded([self = Ref<ActionItem>(this)](bool) {
        if (ActionItem* row = self.get()) row->OnUseAdsCallback();
    });
}

void ActionItem::OnUseAdsCallback() {
    amount = data.buyQuantity;
    SaveAmount();
    SetLabel(useButtonText.get(), amount, true);
    ShowOnly(useButton.get());
    LogWithKind("REWARD_TOOL_", data.type);
}

void ActionItem::UseItem() {
    // An unlimited item (-1) skips the counting but still cools down. The last use saves 0 at
    // once, while the row changes its button only after the cool-down.
    if (amount > 0) {
        --amount;
        SaveAmount();
    }
    // Stopping the earlier routine keeps two countdowns from writing to the same label.
    if (corCooldown) StopCoroutine(corCooldown);
    corCooldown = StartCoroutine(IECooldown());
}

Routine ActionItem::IECooldown() {
    // A cooldownTime of 3 shows 3, 2, 1 and then 0, one second apart, before the button comes
    // back.
    int i = data.cooldownTime;
    if (Button* b = useButton.get()) b->interactable(false);
    SetLabel(useButtonText.get(), i, false);
    while (i > 0) {
        co_await WaitForSeconds(1);
        --i;
        SetLabel(useButtonText.get(), i, false);
    }
    if (amount != 0) {
        LabelUse();
    } else {
        ShowOnly(data.unlockByAds ? adsButton.get() : useCoinButton.get());
    }
    // Done even if the Use button was just hidden, so that it responds after the next unlock.
    if (Button* b = useButton.get()) b->interactable(true);
    // Clearing the handle is what makes coolingDown() false again.
    corCooldown = {};
}
