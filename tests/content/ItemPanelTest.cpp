// The item panel as a player uses it in "Chapter 1": what each row offers, buying with coins and
// with a rewarded ad, the uses and cool-downs of a throw, the slide of the panel, and bought uses
// that are still there when the game is started again on the same data.
#include "ChapterFixture.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/ui/RectTransform.h"
#include "player/Ball.h"
#include "screens/BasePanel.h"
#include "shell/DataContainer.h"
#include "shell/Prefs.h"
#include "shell/ScriptedAds.h"
#include "store/TempDir.h"

namespace {

class ItemPanelTest : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
    }
    // A quiet class and a built panel whose rows have started (their buttons are hooked then),
    // slid in unless asked not to.
    void Ready(bool open = true) {
        QuietClass();
        Frames(1);
        if (open) TogglePanel();
    }
    // The catalogue as the designers might have it for a test, before the panel builds its rows.
    ActionItemData& Record(ObjectType kind) {
        return DataContainer::Instance().Items[static_cast<size_t>(kind)];
    }
    // Which of its three buttons a row shows: "use", "coin", "ads", or what is wrong.
    static std::string Shown(const ActionItem& row) {
        const bool use = row.useButton->gameObject().activeSelf();
        const bool coin = row.useCoinButton->gameObject().activeSelf();
        const bool ads = row.adsButton->gameObject().activeSelf();
        if (use + coin + ads != 1) return "not exactly one button";
        return use ? "use" : coin ? "coin" : "ads";
    }
    // Throws what is in the hand towards the back wall, away from the teacher.
    void ThrowAway() {
        Look(YawToTeacher() + 180, 5);
        Frames(1);
        ASSERT_TRUE(ThePlayer().currentBall);
        Throw();
    }
    NullAudioBackend& Audio() { return static_cast<NullAudioBackend&>(AudioBackend::Current()); }
};

TEST_F(ItemPanelTest, EachRowShowsOneButtonForItsItem) {
    Prefs::Set_Item(Record(ObjectType::Eraser).id, 4);  // uses bought in an earlier game
    Ready();
    const auto& rows = ItemPanel().rows();
    ASSERT_EQ(rows.size(), DataContainer::Instance().Items.size()) << "one row per catalogue item, in order";
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->data, DataContainer::Instance().Items[i]);

    struct Case {
        ObjectType kind;
        const char* shown;
        std::string label;
        int amount;
    };
    const Case cases[] = {
        {ObjectType::PaperBall, "use", "Use", -1},  // free: unlimited
        {ObjectType::PaperClip, "coin", std::to_string(Record(ObjectType::PaperClip).cost), -1},
        {ObjectType::Mouse, "ads", "FREE", -1},  // unlocked by an ad; the label is the template's
        {ObjectType::Eraser, "use", "Use(4)", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ObjectTypeName(c.kind));
        const ActionItem& row = Row(c.kind);
        EXPECT_EQ(Shown(row), c.shown);
        const Text* label = c.shown == std::string("use")    ? row.useButtonText.get()
                            : c.shown == std::string("coin") ? row.useCoinButtonText.get()
                                                             : row.adsButtonText.get();
        EXPECT_EQ(label->text(), c.label);
        EXPECT_EQ(row.amount, c.amount);
        EXPECT_EQ(row.itemNameText->text(), row.data.itemName);
        EXPECT_TRUE(row.itemImage->sprite) << "the item's picture";
    }
}

TEST_F(ItemPanelTest, AFreeItemIsUsableAgainAfterEveryCoolDownWithoutLimit) {
    Record(ObjectType::PaperBall).cooldownTime = 2;
    Ready();
    ActionItem& row = Row(ObjectType::PaperBall);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        row.useButton->Press();
        EXPECT_EQ(analytics->Count("SELECT_TOOL_PaperBall"), round + 1);
        ThrowAway();
        EXPECT_FALSE(ThePlayer().currentBall) << "the hand is empty after a throw";
        EXPECT_EQ(row.useButtonText->text(), "2");
        EXPECT_FALSE(row.useButton->interactable());
        row.useButton->Press();
        EXPECT_FALSE(ThePlayer().currentBall) << "a cooling row gives nothing";
        Seconds(1.5f);
        EXPECT_EQ(row.useButtonText->text(), "1");
        Seconds(1.0f);
        EXPECT_EQ(row.useButtonText->text(), "Use");
        EXPECT_TRUE(row.useButton->interactable());
        EXPECT_EQ(row.amount, -1);
    }
    EXPECT_EQ(Prefs::Get_Item(row.data.id), 0) << "a free item has no uses to keep";
}

TEST_F(ItemPanelTest, BoughtUsesCountDownThroughEachThrowUntilThePriceIsBack) {
    ActionItemData& eraser = Record(ObjectType::Eraser);
    eraser.buyQuantity = 3;
    eraser.cooldownTime = 3;
    Ready();
    ActionItem& row = Row(ObjectType::Eraser);
    Prefs::SAVE_MONEY(eraser.cost + 7);
    row.useCoinButton->Press();
    EXPECT_EQ(Prefs::SAVE_MONEY(), 7);
    EXPECT_EQ(Audio().PlayCount("cashout"), 1);
    EXPECT_EQ(Shown(row), "use");
    EXPECT_EQ(row.useButtonText->text(), "Use(3)");
    EXPECT_FALSE(ThePlayer().currentBall) << "buying does not put it in the hand";
    EXPECT_EQ(Prefs::Get_Item(eraser.id), 3);

    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        row.useButton->Press();
        ASSERT_TRUE(ThePlayer().currentBall);
        EXPECT_EQ(ThePlayer().currentBall->type, ObjectType::Eraser);
        ThrowAway();
        EXPECT_EQ(row.amount, left);
        EXPECT_EQ(Prefs::Get_Item(eraser.id), left);
        // The label reads 3, 2, 1 for a second each.
        EXPECT_EQ(row.useButtonText->text(), "3");
        Seconds(0.5f);
        for (const char* count : {"3", "2", "1"}) {
            EXPECT_EQ(row.useButtonText->text(), count);
            EXPECT_FALSE(row.useButton->interactable());
            Seconds(1.0f);
        }
        EXPECT_TRUE(row.useButton->interactable());
        if (left > 0) {
            EXPECT_EQ(row.useButtonText->text(), "Use(" + std::to_string(left) + ")");
            EXPECT_EQ(Shown(row), "use");
        }
    }
    EXPECT_EQ(Shown(row), "coin") << "the last use spent: locked again";
    EXPECT_EQ(row.useCoinButtonText->text(), std::to_string(eraser.cost));
}

TEST_F(ItemPanelTest, OneCoinShortSpendsNothingAndOpensTheCoinPopup) {
    Ready();
    // Whatever coin popup the HUD holds is the one opened.
    GameObject& popupGo = GameObject::Create("PopupGetCoin");
    BasePanel& popup = popupGo.AddComponent<BasePanel>();
    popupGo.SetActive(false);
    GameManager::Instance().uiManager->popupGetCoin = &popup;

    ActionItem& row = Row(ObjectType::WaterBall);
    Prefs::SAVE_MONEY(row.data.cost - 1);
    row.useCoinButton->Press();
    EXPECT_EQ(Prefs::SAVE_MONEY(), row.data.cost - 1);
    EXPECT_TRUE(popupGo.activeSelf());
    EXPECT_EQ(Shown(row), "coin");
    EXPECT_EQ(Audio().PlayCount("cashout"), 0);
    EXPECT_EQ(Prefs::Get_Item(row.data.id), 0);
}

TEST_F(ItemPanelTest, ARewardedAdUnlocksTheItemOnlyWhenWatched) {
    ScriptedAds ads;
    Ready();
    ActionItem& row = Row(ObjectType::Mouse);
    row.adsButton->Press();
    ASSERT_EQ(ads.rewarded.size(), 1u);
    Seconds(1);
    EXPECT_EQ(Shown(row), "ads") << "nothing until the ad has been watched";
    EXPECT_EQ(analytics->Count("REWARD_TOOL_Mouse"), 0);
    ads.WatchRewarded();
    EXPECT_EQ(Shown(row), "use");
    EXPECT_EQ(row.useButtonText->text(), "Use(" + std::to_string(row.data.buyQuantity) + ")");
    EXPECT_EQ(row.amount, row.data.buyQuantity);
    EXPECT_EQ(analytics->Count("REWARD_TOOL_Mouse"), 1);
    EXPECT_FALSE(ThePlayer().currentBall) << "unlocking does not equip";
    row.useButton->Press();
    ASSERT_TRUE(ThePlayer().currentBall);
    EXPECT_EQ(ThePlayer().currentBall->type, ObjectType::Mouse);
}

TEST_F(ItemPanelTest, WithNoAdToWatchTheRowStaysLockedAndThePanelSaysSo) {
    Ready();  // the stand-in ad service: it never has an ad
    ActionItem& row = Row(ObjectType::Diaper);
    GameObject& notice = *ItemPanel().adsNotReadyNotice;
    row.adsButton->Press();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(Shown(row), "ads");
    EXPECT_EQ(analytics->Count("REWARD_TOOL_Diaper"), 0);
    Seconds(ActionUI::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(ItemPanelTest, TheTabSlidesThePanelInAndOutAndRestsDuringTheSlide) {
    Ready(false);
    ActionUI& panel = ItemPanel();
    RectTransform& rect = *panel.rectTransform();
    RectTransform& tab = *panel.actionButton->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect.anchoredPosition(), ActionUI::kHiddenPos);
    EXPECT_FALSE(panel.isShowing);

    panel.actionButton->Press();
    EXPECT_TRUE(panel.isShowing);
    EXPECT_EQ(analytics->Count("GAME_INVENTORY_ENTER"), 1);
    EXPECT_EQ(Audio().PlayCount("MouseClick"), 1);
    Seconds(0.4f);
    panel.actionButton->Press();  // ignored mid-slide
    EXPECT_TRUE(panel.isShowing);
    EXPECT_FALSE(panel.canClickItem);
    EXPECT_EQ(analytics->Count("GAME_INVENTORY_ENTER"), 1);
    Seconds(0.15f);
    EXPECT_EQ(rect.anchoredPosition(), ActionUI::kShownPos);
    EXPECT_TRUE(panel.actionButton->interactable());
    EXPECT_TRUE(panel.canClickItem);
    EXPECT_NEAR(std::abs(tab.localAngle()), 180.f, 0.01f) << "the arrow points back";

    panel.actionButton->Press();
    EXPECT_FALSE(panel.isShowing);
    EXPECT_EQ(analytics->Count("GAME_INVENTORY_EXIT"), 1);
    EXPECT_TRUE(Row(ObjectType::PaperBall).view->activeSelf()) << "drawn while it slides out";
    Seconds(0.55f);
    EXPECT_EQ(rect.anchoredPosition(), ActionUI::kHiddenPos);
    EXPECT_NEAR(tab.localAngle(), 0.f, 0.01f);
    // Away, its rows draw nothing, yet a cool-down still counts.
    ActionItem& paper = Row(ObjectType::PaperBall);
    EXPECT_FALSE(paper.view->activeSelf());
    paper.UseItem();
    Seconds(paper.data.cooldownTime + 0.1f);
    EXPECT_FALSE(paper.coolingDown());
    EXPECT_EQ(paper.useButtonText->text(), "Use");
}

// Bought uses are saved, so a game started again on the same data directory still has them.
TEST_F(ItemPanelTest, BoughtUsesAndCoinsOutlastARestartOfTheGame) {
    TempDir dir;
    storePath = dir / "prefs.sqlite";
    TearDown();
    SetUp();
    Ready();
    ActionItem& clip = Row(ObjectType::PaperClip);
    Prefs::SAVE_MONEY(clip.data.cost + 30);
    clip.useCoinButton->Press();
    clip.useButton->Press();
    ThrowAway();
    const int left = clip.data.buyQuantity - 1;
    Seconds(2);

    TearDown();  // the game quits
    SetUp();     // and starts again on the same settings file
    Ready();
    ActionItem& again = Row(ObjectType::PaperClip);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 30);
    EXPECT_EQ(Shown(again), "use");
    EXPECT_EQ(again.useButtonText->text(), "Use(" + std::to_string(left) + ")");
    EXPECT_EQ(again.amount, left) << "the saved uses are counted, not unlimited";
    EXPECT_EQ(Shown(Row(ObjectType::Eraser)), "coin") << "nothing else was bought";
    TearDown();  // closes the settings file before its directory goes
}

}  // namespace
