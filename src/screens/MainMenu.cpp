/*
 * Wires the menu's buttons, keeps the coin text in step with the saved balance and starts
 * chapters. The four chapter handlers share OnChapterButtonClick, where asyncLoadBossFight doubles
 * as the lock against a second load. The money observer added in Awake is removed in OnDestroy, so
 * the bus is not left calling a dead menu.
 */
#include "screens/MainMenu.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "screens/BasePanel.h"
#include "screens/ButtonHandler.h"
#include "screens/SceneFlow.h"
#include "shell/AdService.h"
#include "shell/ChapterNumber.h"
#include "shell/Observer.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

void MainMenu::Awake() {
    IAdService::ins().ShowBannerAll();
    SoundManager::Instance().PlayMusic(StringConst::SOUND_BGM_MAIN);
    WireButton(chapter1Button.get(), *this, &MainMenu::OnChapter1ButtonClick);
    WireButton(chapter2Button.get(), *this, &MainMenu::OnChapter2ButtonClick);
    WireButton(chapter3Button.get(), *this, &MainMenu::OnChapter3ButtonClick);
    WireButton(chapter4Button.get(), *this, &MainMenu::OnChapter4ButtonClick);
    WireButton(settingButton.get(), *this, &MainMenu::OnSettingButtonClick);
    SetMoneyText();
    // Our addition: the balance follows changes made while the menu is up.
    Observer::Instance().AddObserver(ObserverKey::MoneyChange, {*this, &MainMenu::SetMoneyText});
}

void MainMenu::OnDestroy() {
    // The same object and method pair as in Awake identifies the entry to remove. Existing may
    // give null during teardown, and then there is nothing to undo.
    if (Observer* bus = Observer::Existing())
        bus->RemoveObserver(ObserverKey::MoneyChange, {*this, &MainMenu::SetMoneyText});
    if (SoundManager* sound = SoundManager::Existing()) sound->StopMusic();
}

void MainMenu::SetMoneyText() {
    if (Text* t = moneyCountText.get()) t->text(std::to_string(Prefs::SAVE_MONEY()));
}

void MainMenu::OnChapterButtonClick(int chapter) {
    SoundManager::Instance().Click();
    // A second tap while the first chapter loads would start a second load over it.
    if (asyncLoadBossFight) return;
    asyncLoadBossFight = SceneFlow::LoadBehind(transition.get(), SceneFlow::ChapterSceneName(chapter));
    // A load that did not start leaves the pointer null, so the buttons keep working, and neither
    // the current chapter nor the analytics records an entry that never happened.
    if (!asyncLoadBossFight) return;
    ChapterNumber::current = chapter;
    Analytics::Current().LogEvent("ENTER_LEVEL_" + std::to_string(chapter));
}

void MainMenu::OnSettingButtonClick() {
    SoundManager::Instance().Click();
    if (BasePanel* popup = popupSetting.get()) popup->gameObject().SetActive(true);
}
