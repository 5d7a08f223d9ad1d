// The screens are laid out for a 16:9 phone and must stay whole on 4:3 and 21:9 ones: every
// control and label of the menu, of each popup and of the fight's HUD lies on the screen, and none
// covers another.
#include <vector>

#include "ScreensFixture.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1Player.h"
#include "bossfight/BF1UI.h"
#include "bossfight/StudentStateUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "screens/BasePanel.h"
#include "screens/MainMenu.h"

namespace {

// Every test here runs once for each screen size listed at the end. SetUp hands that size to the
// renderer and the UI system before a scene is loaded; Pieces then turns the objects below a root
// into screen rectangles, ExpectOnScreen holds them to the edges and Overlap compares two of them.
// Each test lets its screen settle before measuring, because a rectangle caught in the middle of
// an animation says nothing about the final layout.
class ScreenLayout : public ScreensTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        const glm::ivec2 size = GetParam();
        // Renderer and UI system each keep a size and have to be given the same one. This follows
        // the base SetUp, whose render and engine it changes.
        render->SetRenderer(std::make_unique<NullRenderer>(size));
        engine->GetSystem<UISystem>()->SetScreenSize(size);
    }
    // Every active control and non-empty label below `root`, as screen rects.
    static std::vector<std::pair<std::string, Rect>> Pieces(const GameObject& root) {
        std::vector<std::pair<std::string, Rect>> out;
        std::vector<Selectable*> controls;
        root.GetComponentsInChildren<Selectable>(controls);
        for (const Selectable* s : controls)
            out.emplace_back(s->gameObject().name(), s->GetComponent<RectTransform>()->GetScreenRect());
        std::vector<Text*> labels;
        root.GetComponentsInChildren<Text>(labels);
        // An empty label draws nothing, so it may lie anywhere without spoiling the screen.
        for (const Text* t : labels)
            if (!t->text().empty())
                out.emplace_back(t->gameObject().name(), t->GetComponent<RectTransform>()->GetScreenRect());
        return out;
    }
    void ExpectOnScreen(const GameObject& root) {
        const glm::ivec2 size = GetParam();
        for (const auto& [name, r] : Pieces(root)) {
            // Half a pixel of slack on each side allows for rounding: on a 1280 wide screen a
            // right edge at 1280.5 still passes, one at 1281 does not.
            EXPECT_GE(r.x, -0.5f) << name;
            EXPECT_GE(r.y, -0.5f) << name;
            EXPECT_LE(r.xMax(), static_cast<float>(size.x) + 0.5f) << name;
            EXPECT_LE(r.yMax(), static_cast<float>(size.y) + 0.5f) << name;
        }
    }
    // The comparisons are strict, so pieces that only touch do not overlap: with a from 0 to 100
    // and b from 100 to 200, b.x < a.xMax() is 100 < 100, which is false.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
};

TEST_P(ScreenLayout, TheMenuFitsAndItsCardsKeepClearOfTheTitleAndTheCoins) {
    Load("MainMenu");
    Frames(2);
    const MainMenu& menu = *Find<MainMenu>();
    ExpectOnScreen(menu.gameObject());
    const Rect title =
        menu.transform().Find("Title")->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    // The panel round the number is measured, not the text, since the panel is the larger piece
    // that could run into the gear or a card.
    const Rect coins = menu.moneyCountText->transform()
                           .parent()
                           ->gameObject()
                           .GetComponent<RectTransform>()
                           ->GetScreenRect();
    const Rect gear = menu.settingButton->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FALSE(Overlap(coins, gear));
    std::vector<Rect> cards;
    for (const Button* b : {menu.chapter1Button.get(), menu.chapter2Button.get(), menu.chapter3Button.get(),
                            menu.chapter4Button.get()}) {
        const Rect r = b->GetComponent<RectTransform>()->GetScreenRect();
        // Each card is compared with those already collected, so every pair is tested once and no
        // card against itself.
        for (const Rect& other : cards) EXPECT_FALSE(Overlap(r, other)) << b->gameObject().name();
        EXPECT_FALSE(Overlap(r, title)) << b->gameObject().name();
        EXPECT_FALSE(Overlap(r, coins)) << b->gameObject().name();
        cards.push_back(r);
    }
}

TEST_P(ScreenLayout, EveryPopupFitsOnTheScreen) {
    Load("Chapter 1");
    QuietClass();
    UIManager& ui = *GameManager::Instance().uiManager;
    for (const Ref<BasePanel>* p : {&ui.popupGameOver, &ui.popupFailed, &ui.popupGetCoin, &ui.popupSetting}) {
        GameObject& popup = (*p)->gameObject();
        SCOPED_TRACE(popup.name());
        popup.SetActive(true);
        Seconds(0.6f);  // popped in
        ExpectOnScreen(popup);
        popup.SetActive(false);
        // Opening a popup can stop the clock, and closing it by SetActive skips the button that
        // would start it again, so the next popup gets a running game from here.
        Time::timeScale(1);
    }
}

TEST_P(ScreenLayout, TheFightsTopRowKeepsTheBossBarClearOfTheFightersAndTheCoins) {
    Load("Boss Fighter 1");
    BF1GameManager& gm = BF1GameManager::Instance();
    // The HUD is measured once the player may act, when the fight's opening is over; the test
    // fails if that takes more than 20 seconds.
    ASSERT_TRUE(RunUntil(20, [&] { return gm.player->CanControl(); }));
    Transform& canvas = gm.uimanager->transform();
    // A missing piece is reported and gives an empty rectangle, so the remaining pieces are still
    // compared.
    auto rect = [](const Transform* t) {
        EXPECT_NE(t, nullptr);
        return t ? t->gameObject().GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    };
    const Rect boss = rect(canvas.Find("BossFightUI")->Find("BossPanel"));
    std::vector<Rect> others{rect(canvas.Find("CoinPanel")), rect(canvas.Find("SettingButton"))};
    for (const Ref<StudentStateUI>& panel : gm.ui()->listStudentState)
        others.push_back(rect(&panel->transform()));
    // The numbers in the failure messages are places in this list: 0 is the coin panel, 1 the
    // settings button, and from 2 on come the students' panels in the order of listStudentState.
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_FALSE(Overlap(boss, others[i])) << "piece " << i;
        for (size_t j = i + 1; j < others.size(); ++j)
            EXPECT_FALSE(Overlap(others[i], others[j])) << i << " " << j;
    }
    ExpectOnScreen(canvas.gameObject());
}

// 16:9, 4:3 and 21:9.
INSTANTIATE_TEST_SUITE_P(Aspects, ScreenLayout,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                           glm::ivec2(2520, 1080)));

}  // namespace
