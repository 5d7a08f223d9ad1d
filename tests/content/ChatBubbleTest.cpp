// The teacher's chat bubble in the chapter's HUD: wherever her head is on the screen, the bubble is
// whole on the screen and out from under the HUD's panels, and its tail points at her.
#include "ChapterFixture.h"
#include "content/HudWidgets.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kPanels[] = {"AngerPanel", "CoinPanel", "SettingButton", "AdsBreak", "ThrowButton"};

class ChatBubbleTest : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
        QuietClass();
        view = Find<ChatBubbleView>();
        ASSERT_NE(view, nullptr);
        hud = &GameManager::Instance().uiManager->transform();
        // A stand-in for her head that holds still, so the cases can put it anywhere on the screen.
        head = &GameObject::Create("Head");
        view->anchor = head;
        Teacher().bossBehaviour->boxChatText->text("Who threw that? Nobody leaves until I know!");
    }
    void HeadAt(Vector2 screen) {
        head->transform().position(Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 4}));
        Frames(1);
    }
    GameObject& Part(const char* path) const {
        Transform* t = hud->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    Rect RectOf(const char* path) const { return Part(path).GetComponent<RectTransform>()->GetScreenRect(); }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.xMax() && a.xMax() > b.x && a.y < b.yMax() && a.yMax() > b.y;
    }

    ChatBubbleView* view = nullptr;
    Transform* hud = nullptr;
    GameObject* head = nullptr;
};

}  // namespace

TEST_F(ChatBubbleTest, StaysWholeOnTheScreenAndOutFromUnderTheHudPanels) {
    struct Case {
        const char* where;
        Vector2 head;  // screen pixels of 1280x720
        bool adBreak = false;
    };
    const Case cases[] = {
        {"under the anger panel", {200, 600}},
        {"in the anger panel's corner", {40, 700}},
        {"under the coins", {1050, 650}},
        {"under the settings button", {1230, 660}},
        {"in the gap between the panels, the ad countdown showing", {640, 620}, true},
        {"above the top of the screen", {640, 780}},
        {"on the throw button", {1180, 90}},
        {"past the left edge", {-150, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Part("AdsBreak").SetActive(c.adBreak);
        HeadAt(c.head);
        ASSERT_TRUE(Part("ChatBubble/Bubble").activeInHierarchy());
        const Rect bubble = RectOf("ChatBubble/Bubble");
        EXPECT_GE(bubble.x, 0);
        EXPECT_GE(bubble.y, 0);
        EXPECT_LE(bubble.xMax(), 1280);
        EXPECT_LE(bubble.yMax(), 720);
        for (const char* panel : kPanels) {
            if (!Part(panel).activeInHierarchy()) continue;
            const Rect r = RectOf(panel);
            EXPECT_FALSE(Overlap(bubble, r))
                << "the bubble (" << bubble.x << ", " << bubble.y << ", " << bubble.w << " x " << bubble.h
                << ") covers or hides under " << panel;
        }
    }
}

TEST_F(ChatBubbleTest, FloatsOverHerHeadInTheOpenAndPointsUpAtItWhenPushedBelow) {
    HeadAt({640, 360});
    Rect bubble = RectOf("ChatBubble/Bubble");
    EXPECT_NEAR(bubble.center().x, 640, 6) << "left where it was";
    EXPECT_NEAR(bubble.y, 360 + view->screenOffset, 30);
    ASSERT_TRUE(Part("ChatBubble/Bubble/Tail").activeInHierarchy());
    Vector2 tail = Vector2(Part("ChatBubble/Bubble/Tail").transform().position());
    EXPECT_NEAR(tail.x, 640, 2);
    EXPECT_LT(tail.y, bubble.center().y) << "under the bubble, towards her";

    // Under the anger panel there is no room above her head: the bubble goes under the panel,
    // below her head, and its tail turns up to her.
    HeadAt({200, 600});
    bubble = RectOf("ChatBubble/Bubble");
    ASSERT_LT(bubble.yMax(), 600);
    ASSERT_TRUE(Part("ChatBubble/Bubble/Tail").activeInHierarchy());
    tail = Vector2(Part("ChatBubble/Bubble/Tail").transform().position());
    EXPECT_GT(tail.y, bubble.center().y);
    EXPECT_NEAR(tail.x, 200, 2);
}
