// A new player's first round, played with the keys alone through the game's own input path, on a
// fresh data directory: the boot screen, the menu, chapter 1 by its button, the tutorial, a bought
// item taken into the hand and thrown, the settings, home. What was saved is still there after the
// game is started again on the same directory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameApp.h"
#include "app/GameServices.h"
#include "classroom/GameManager.h"
#include "classroom/Tutorial.h"
#include "classroom/UIManager.h"
#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "player/ActionItem.h"
#include "player/ActionUI.h"
#include "player/Player.h"
#include "screens/MainMenu.h"
#include "screens/PopupBusted.h"
#include "screens/PopupSetting.h"
#include "screens/PopupTutorial.h"
#include "shell/Prefs.h"
#include "store/TempDir.h"

namespace {

constexpr int kSeededCoins = 300;

class NewPlayerRound : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // One run of the game on `data`, from its default start scene, as main() starts it.
    void Run(const std::function<void()>& seed, const std::function<void()>& play) {
        StartServices(data.path());
        RegisterGameContent();
        if (seed) seed();
        {
            Engine e;
            engine = &e;
            InstallEngineSystems(e, std::make_unique<NullRenderer>(glm::ivec2(1280, 720)), nullptr, 1280,
                                 720);
            RegisterScenes(e);
            ASSERT_TRUE(e.LoadSceneNow(DefaultStartScene()));
            play();
            e.Quit();
            engine = nullptr;
        }
        StopServices();
    }

    void Seconds(float s) { engine->RunFor(s); }
    std::string Scene() const { return engine->activeScene() ? engine->activeScene()->name() : ""; }
    bool RunUntilScene(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && Scene() != name; ++i) engine->Step(1.f / 60.f);
        return Scene() == name;
    }
    void Key(::Key k) {
        Input::InjectKey(k, true);
        engine->Step(1.f / 60.f);
        Input::InjectKey(k, false);
        engine->Step(1.f / 60.f);
    }
    Selectable* Focused() {
        FocusNavigator* nav = FocusNavigator::top();
        return nav ? nav->current() : nullptr;
    }
    // Arrow presses until the focus is on `target`; false if it never gets there.
    bool FocusOn(const Selectable& target, ::Key arrow, int presses = 12) {
        for (int i = 0; i < presses && Focused() != &target; ++i) Key(arrow);
        return Focused() == &target;
    }
    template <class T>
    T* Find() const {
        return engine->FindObjectOfType<T>();
    }
    ActionItem* Row(ObjectType kind) const {
        for (const Ref<ActionItem>& row : Find<ActionUI>()->rows())
            if (row && row->data.type == kind) return row.get();
        return nullptr;
    }
    // A throw the teacher saw ends in the busted popup; the player goes on from it.
    void ContinueIfBusted() {
        Seconds(3);
        if (const PopupBusted* busted = GameManager::Instance().uiManager->popupBusted.get();
            busted && busted->gameObject().activeInHierarchy()) {
            Seconds(0.5f);
            Key(Key::Return);
        }
    }

    TempDir data;
    Engine* engine = nullptr;
};

TEST_F(NewPlayerRound, FromTheBootScreenToABoughtThrowAndHomeWithTheKeysAloneAndKeptAcrossARestart) {
    const ObjectType bought = ObjectType::Eraser;
    int coinsAtHome = -1, usesAtHome = -1, price = 0, quantity = 0;
    Run([] { Prefs::SAVE_MONEY(kSeededCoins); },
        [&] {
            ASSERT_TRUE(RunUntilScene("MainMenu", 9)) << "the boot screen leads to the menu";
            Key(Key::Return);  // chapter 1's play button has the focus
            ASSERT_TRUE(RunUntilScene("Chapter 1", 3));
            Seconds(0.1f);

            // The pages, turned with Enter once each has popped in.
            PopupTutorial* pages = Find<Tutorial>()->popupTutorial.get();
            ASSERT_TRUE(pages && pages->gameObject().activeSelf()) << "a fresh player gets the tutorial";
            for (size_t i = 0; i < pages->tutorial.size(); ++i) {
                Seconds(0.5f);
                Key(Key::Return);
            }
            ASSERT_FALSE(pages->gameObject().activeSelf());
            EXPECT_EQ(Time::timeScale(), 1.f);

            // Under the dimming Enter reaches only the lit control: the tab, the first row, the
            // tab again, THROW.
            ActionUI& panel = *Find<ActionUI>();
            Key(Key::Return);
            Seconds(ActionUI::kSlideTime + 0.1f);
            ASSERT_TRUE(panel.isShowing) << "the tab was lit and pressed";
            Key(Key::Return);
            EXPECT_EQ(Find<Tutorial>()->tutorialProcess, 3) << "the first row's Use was pressed";
            Key(Key::Return);
            Seconds(ActionUI::kSlideTime + 0.1f);
            ASSERT_FALSE(panel.isShowing);
            Key(Key::Return);
            EXPECT_TRUE(Prefs::Save_Complete_Tutorial()) << "THROW ends the tutorial";
            ContinueIfBusted();

            // Buy an eraser with the seeded coins: Tab opens the panel, the arrows go to its row.
            ActionItem& row = *Row(bought);
            price = row.data.cost;
            quantity = row.data.buyQuantity;
            const int id = row.data.id;  // the row goes with the chapter
            Key(Key::Tab);
            Seconds(ActionUI::kSlideTime + 0.1f);
            ASSERT_TRUE(panel.isShowing);
            ASSERT_TRUE(FocusOn(*row.useCoinButton, Key::DownArrow)) << "the price button by the arrows";
            const int coinsBefore = Prefs::SAVE_MONEY();
            Key(Key::Return);
            EXPECT_EQ(Prefs::SAVE_MONEY(), coinsBefore - price);
            EXPECT_EQ(row.amount, quantity);
            EXPECT_EQ(Focused(), row.useButton.get()) << "the focus stays on the row it bought on";
            Key(Key::Return);
            EXPECT_EQ(panel.player->currentActionItem.get(), &row) << "Use puts the eraser in the hand";
            Key(Key::Escape);  // closes the panel, not more
            Seconds(ActionUI::kSlideTime + 0.1f);
            EXPECT_FALSE(panel.isShowing);
            EXPECT_FALSE(GameManager::Instance().uiManager->popupSetting->gameObject().activeSelf());

            // THROW still has the focus from the tutorial.
            Transform* throwButton = GameManager::Instance().uiManager->transform().Find("ThrowButton");
            ASSERT_NE(throwButton, nullptr);
            ASSERT_TRUE(FocusOn(*throwButton->gameObject().GetComponent<Button>(), Key::RightArrow));
            Key(Key::Return);
            EXPECT_EQ(row.amount, quantity - 1) << "one use spent";
            EXPECT_TRUE(row.coolingDown());
            EXPECT_FALSE(row.useButton->interactable()) << "the row counts its cool-down down";
            ContinueIfBusted();

            // Escape opens the settings; the arrows find home.
            Key(Key::Escape);
            auto& settings = static_cast<PopupSetting&>(*GameManager::Instance().uiManager->popupSetting);
            ASSERT_TRUE(settings.gameObject().activeSelf());
            EXPECT_EQ(Time::timeScale(), 0.f) << "the settings pause the game";
            Seconds(0.5f);
            ASSERT_TRUE(FocusOn(*settings.homeButton, Key::DownArrow) ||
                        FocusOn(*settings.homeButton, Key::LeftArrow));
            Key(Key::Return);
            ASSERT_TRUE(RunUntilScene("MainMenu", 4));
            EXPECT_EQ(Time::timeScale(), 1.f);
            coinsAtHome = Prefs::SAVE_MONEY();
            usesAtHome = Prefs::Get_Item(id);
            EXPECT_EQ(Find<MainMenu>()->moneyCountText->text(), std::to_string(coinsAtHome));
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(coinsAtHome, kSeededCoins - price + 200) << "the eraser was paid for";
    EXPECT_EQ(usesAtHome, quantity - 1);

    // Started again on the same directory: the same coins in the menu, the same uses on the row.
    Run(nullptr, [&] {
        ASSERT_TRUE(RunUntilScene("MainMenu", 9));
        EXPECT_EQ(Find<MainMenu>()->moneyCountText->text(), std::to_string(coinsAtHome));
        Key(Key::Return);
        ASSERT_TRUE(RunUntilScene("Chapter 1", 3));
        Seconds(0.1f);
        EXPECT_FALSE(Find<Tutorial>()->popupTutorial->gameObject().activeSelf()) << "taught once";
        ActionItem* row = Row(bought);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->amount, usesAtHome);
        EXPECT_TRUE(row->useButton->gameObject().activeSelf()) << "bought uses show Use, not the price";
    });
}

}  // namespace
