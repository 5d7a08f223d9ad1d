// The chapter drawn by the real GL renderer from the player's seat, for the moments a player
// knows the game by. Each picture is checked for what must be on it; with PRANK_SHOTS_DIR set the
// pictures are also saved there. Skipped where no OpenGL 3.3 context can be made.
#include "ChapterFixture.h"
#include "classroom/BossAnimation.h"
#include "classroom/Tutorial.h"
#include "content/DeveloperKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenTransition.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Ball.h"
#include "player/Projection.h"
#include "screens/PopupBusted.h"
#include "screens/PopupTutorial.h"
#include "shell/Prefs.h"
#include "support/GlShots.h"

namespace {

using glshots::kH;
using glshots::kW;
using glshots::SharedDevice;

// Each test loads the chapter, drives it to a moment with the ChapterTest helpers, draws a picture
// with Shoot and reads colours back with At. Positions handed to At are screen pixels with y
// growing upwards, the same space as OnScreen and GetScreenRect.
class Shots : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        // The base SetUp has to run first. The skip returns from here, so the chapter is not
        // loaded and the test body does not run.
        if (!SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
        Load("Chapter 1");
    }

    PixelImage Shoot(const char* name) { return glshots::Shoot(*engine, *render, name); }
    static RenderColor At(const PixelImage& img, Vector2 p) { return glshots::At(img, p); }
    // The depth is dropped here, so the result does not tell whether the point lies behind the
    // camera. Tests that depend on that call WorldToScreenPoint themselves and check z.
    static Vector2 OnScreen(const Vector3& world) {
        return Vector2(Camera::main()->WorldToScreenPoint(world));
    }
};

TEST_F(Shots, TheTeacherWritesAtTheBoard) {
    QuietClass();
    Seconds(2);
    ASSERT_EQ(State(), BossState::Teaching);
    const PixelImage img = Shoot("teacher-writing");
    // The board fills the view behind her: dark green between the teacher and the window side.
    const RenderColor board =
        At(img, OnScreen(Teacher().bossMovement->teachingPos->position() + Vector3(-0.9f, 1.55f, 0.65f)));
    // Green is compared with red, not with a fixed brightness, so a dark board still passes: 0.10
    // red with 0.20 green is enough, while an even grey fails.
    EXPECT_GT(board.y, board.x + 0.05f)
        << "green board expected, got " << board.x << " " << board.y << " " << board.z;
}

TEST_F(Shots, TheTeacherLooksAtTheClass) {
    QuietClass();
    ASSERT_TRUE(RunUntil(7, [&] { return State() == BossState::Looking; }));
    // The wait lets her body follow the change of state before her direction is measured.
    Seconds(0.6f);
    Shoot("teacher-looking");
    // She has turned round: her face is towards the pupils' seats.
    const Vector3 toClass = ThePlayer().transform().position() - Teacher().transform().position();
    // Height is left out, so only the turn about the vertical counts. A dot product above 0.3
    // allows her to be up to about 72 degrees off the direct line to the player.
    EXPECT_GT(glm::dot(Teacher().transform().forward(), glm::normalize(Vector3(toClass.x, 0, toClass.z))),
              0.3f);
}

TEST_F(Shots, AnArcOfGreenDotsOnHer) {
    QuietClass();
    Frames(30);
    TakeFromPanel();
    ASSERT_TRUE(AimUntilGreen());
    const PixelImage img = Shoot("green-arc");
    int green = 0;
    for (const Ref<SpriteRenderer>& dot : ThePlayer()._projection->listCircle) {
        const RenderColor c = At(img, OnScreen(dot->transform().position()));
        // The comparison adds 1 for a green dot and 0 otherwise. The limits on red and blue keep
        // white dots from counting.
        green += c.y > 0.7f && c.x < 0.45f && c.z < 0.45f;
    }
    // Half is enough because something in the room may cover a dot. The division rounds down, so
    // 15 dots would need 7.
    EXPECT_GE(green, static_cast<int>(ThePlayer()._projection->listCircle.size()) / 2)
        << "green dots drawn on screen";
}

TEST_F(Shots, APaperBallInFlight) {
    QuietClass();
    Frames(30);
    TakeFromPanel();
    ASSERT_TRUE(AimUntilGreen());
    // The pointer is taken before the throw, while currentBall is still the ball about to fly.
    Ball* ball = ThePlayer().currentBall.get();
    ASSERT_NE(ball, nullptr);
    Throw();
    Frames(12);
    const PixelImage img = Shoot("paper-ball");
    const Vector3 view = Camera::main()->WorldToScreenPoint(ball->transform().position());
    // A ball behind the camera would still give screen coordinates, and the colour read there
    // would mean nothing.
    ASSERT_GT(view.z, 0);
    const RenderColor paper = At(img, Vector2(view));
    // The three channels add up to 3 at most, so 2.2 asks for an average of about 0.73.
    EXPECT_GT(paper.x + paper.y + paper.z, 2.2f) << "a white paper ball on its way";
}

TEST_F(Shots, TheBustedPopup) {
    QuietClass();
    Frames(10);
    PopupBusted& popup = *GameManager::Instance().uiManager->popupBusted;
    popup.gameObject().SetActive(true);
    Seconds(0.6f);  // the pop-in runs on real time while the game is paused
    const PixelImage img = Shoot("busted");
    const Transform* header = popup.main->Find("Header");
    ASSERT_NE(header, nullptr);
    const Rect r = header->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    const RenderColor red = At(img, {r.x + r.w * 0.05f, r.y + r.h * 0.5f});
    // High red alone would also accept white or yellow. The limit on green in the next check rules
    // both out.
    EXPECT_GT(red.x, 0.75f);
    EXPECT_LT(red.y, 0.4f);
}

TEST_F(Shots, TheHudAtOneHundredAndTwentyPoints) {
    QuietClass();
    Frames(10);
    GameManager::Instance().AddPoint(120);
    Seconds(0.8f);
    UIManager& ui = *GameManager::Instance().uiManager;
    EXPECT_EQ(ui.teacherStatusText->text(), "Furious");
    const PixelImage img = Shoot("hud-120");
    const Rect bar = ui.angryProgress->rectTransform()->GetScreenRect();
    // The two samples stand on either side of the expected end of the bar: with 120 points filling
    // 60 %, the point at 50 % must be lit and the one at 70 % must not. An end anywhere between
    // them passes.
    const RenderColor filled = At(img, {bar.x + bar.w * 0.5f, bar.y + bar.h * 0.5f});
    const RenderColor empty = At(img, {bar.x + bar.w * 0.7f, bar.y + bar.h * 0.5f});
    EXPECT_GT(filled.x, 0.8f) << "the bar is filled up to 60 %";
    EXPECT_LT(empty.x, 0.4f);
}

TEST_F(Shots, TheTeacherCrouchesWhenTheClassSitsDown) {
    QuietClass();
    Frames(10);
    Find<StudentManager>()->EveryOneSitDown();
    Seconds(1.2f);
    // Seen from her side, close by.
    const Transform& teacher = Teacher().transform();
    Transform& cam = Cam().camFPS->transform();
    // The camera is moved after the wait, so no game time is stepped between placing it and taking
    // the picture. It stands 0.9 up and looks at a point 0.5 up from about 2.2 away, a downward
    // tilt of some 10 degrees.
    cam.position(teacher.position() + Vector3(-2.2f, 0.9f, -0.2f));
    cam.LookAt(teacher.position() + Vector3(0, 0.5f, 0));
    const PixelImage img = Shoot("teacher-sit");
    // Her shoe stands on the floor, not under it.
    const Transform& shin = *Teacher().model->Find("Hips/LegL/ShinL");
    // The point is given in the shin's own space, so it follows the leg however the crouch bends
    // it.
    const RenderColor shoe = At(img, OnScreen(shin.TransformPoint({0, -0.42f, 0.05f})));  // the shoe's middle
    // Red must be more than twice green: 0.5 against 0.2 passes, a brownish 0.6 against 0.45 does
    // not. If the shoe sank, the floor's colour would be read here instead.
    EXPECT_TRUE(shoe.x > 2 * shoe.y && shoe.y < 0.35f)
        << "her red shoe, got " << shoe.x << " " << shoe.y << " " << shoe.z;
}

// QuietClass is not called here, unlike in the other tests of this fixture, so the mate is checked
// with the class behaving as the chapter sets it up.
TEST_F(Shots, TheDeskMateKeepsOutOfTheView) {
    // The classmate at the player's desk.
    const Vector3 seat = ThePlayer().transform().position();
    const Student* mate = nullptr;
    // A plain search for the nearest pupil. The first one is taken while mate is null, and a tie
    // keeps the earlier one. An empty list leaves mate null for the check below.
    for (const Ref<Student>& s : Find<StudentManager>()->listStudent)
        if (!mate || glm::distance(s->transform().position(), seat) <
                         glm::distance(mate->transform().position(), seat))
            mate = s.get();
    ASSERT_NE(mate, nullptr);
    ASSERT_LT(glm::distance(mate->transform().position(), seat), 1.0f) << "within the greeting look's reach";
    // Any of the head's corners on screen.
    auto headInView = [&] {
        // The head is looked up and its transform read on each call, so the same lambda serves
        // both the start and the later crouch.
        const Transform& head = *mate->thisAnimation->transform().Find("Hips/Spine/Head");
        const MeshPtr& mesh = head.gameObject().GetComponent<MeshRenderer>()->mesh;
        for (const Vector3& p : mesh->data().positions) {
            const Vector3 v = Camera::main()->WorldToViewportPoint(head.TransformPoint(p));
            // Viewport coordinates run from 0 to 1 across the picture. The z test is needed
            // because a point behind the camera can also land in that range. Nothing tests for
            // cover, so a corner hidden behind an object counts as in view.
            if (v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) return true;
        }
        return false;
    };
    Seconds(0.5f);
    Shoot("desk-mate-start");
    EXPECT_FALSE(headInView());
    // Later, ducking with the class.
    Seconds(20);
    Find<StudentManager>()->EveryOneSitDown();
    Seconds(1.2f);
    Shoot("desk-mate-later");
    EXPECT_FALSE(headInView());
}

TEST_F(Shots, TheHeldHiveHasASmallSwarmRoundIt) {
    QuietClass();
    Frames(10);
    DeveloperKeys::EquipFree(ThePlayer(), static_cast<int>(ObjectType::BeeHive));
    Seconds(1.0f);
    const Ball* hive = ThePlayer().currentBall.get();
    ASSERT_NE(hive, nullptr);
    // The same frame with and without the bees: the pixels they change lie round the hive.
    Time::timeScale(0);
    // Time is stopped before the first picture so that both show the same moment. Otherwise
    // anything that moved between them would be counted as bees.
    const PixelImage img = Shoot("bees");
    hive->transform().Find("Bees")->gameObject().SetActive(false);
    const PixelImage none = Shoot(nullptr);
    const Vector2 centre = OnScreen(hive->transform().position());
    int away = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Image rows run from the top down and screen y from the bottom up, so row 0 of a
            // 720-pixel picture is y 719. Pixels within 0.3 of the height from the hive, 216
            // pixels at that size, are where bees are allowed and are passed over.
            if (glm::distance(Vector2(x, img.height - 1 - y), centre) < kH * 0.3f) continue;
            const uint8_t *a = img.At(x, y), *b = none.At(x, y);
            // The bytes are widened to int before subtracting, so negative differences are handled
            // by abs. A total change of more than 30 over the three channels marks a pixel as
            // covered.
            away += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
        }
    EXPECT_LT(away, 20) << "pixels covered by bees away from the hive";
}

TEST_F(Shots, TheGunsLineIsAFineLineFromItsMuzzle) {
    QuietClass();
    Frames(10);
    DeveloperKeys::EquipFree(ThePlayer(), static_cast<int>(ObjectType::ElectricGun));
    Look(YawToTeacher(), 3.5f);
    Seconds(0.3f);
    const PixelImage img = Shoot("gun");
    const auto& dots = ThePlayer()._projection->listCircle;
    // The middle dot and the last one give the line's direction on the screen. They must land on
    // different pixels, or the normalize below has no direction to work with.
    const Vector2 a = OnScreen(dots[dots.size() / 2]->transform().position());
    const Vector2 b = OnScreen(dots.back()->transform().position());
    // This is the step from a to b turned by a quarter: for a at (0, 0) and b at (10, 0) it gives
    // (0, 1).
    const Vector2 across = glm::normalize(Vector2(a.y - b.y, b.x - a.x));
    // The second sample lies 8 pixels to the side of the same dot, so a thick bright shape round
    // the line would show up there.
    const RenderColor on = At(img, a), beside = At(img, a + across * 8.f);
    EXPECT_GT(on.x + on.y + on.z, 2.4f) << "a white dot on the line";
    EXPECT_LT(beside.x + beside.y + beside.z, 2.4f) << "and no stick round it";
}

}  // namespace

TEST_F(Shots, ThePunishedPlayerWatchesHerFaceAsTheSlapComes) {
    QuietClass();
    TakeFromPanel();
    // The throw waits until she is looking at the class, so that she sees who did it and comes
    // over.
    ASSERT_TRUE(RunUntil(6, [&] { return State() == BossState::Looking; }));
    ASSERT_TRUE(AimUntilGreen());
    Throw();
    // The follow camera going inactive is the sign that she has arrived and the punishment has
    // begun.
    ASSERT_TRUE(RunUntil(15, [&] { return !Cam().IsActive; })) << "she never reached the player's seat";
    Seconds(0.6f);  // the camera's turn towards her takes half a second
    Shoot("slap");
    const Vector3 face = Camera::main()->WorldToScreenPoint(Teacher().transform().position() + Vector3(0, 1.45f, 0));
    EXPECT_GT(face.z, 0) << "she is in front of the camera";
    // At 1280 by 720 her face must fall between 320 and 960 across, and between 144 and 576 up.
    // That is loose enough for her movement, but not for a view aimed at her legs.
    EXPECT_NEAR(face.x, kW * 0.5f, kW * 0.25f);
    EXPECT_NEAR(face.y, kH * 0.5f, kH * 0.3f) << "her face, not her shins, fills the view";
}

TEST_F(Shots, TheWipeOpensOntoTheLoadingScreen) {
    QuietClass();
    Frames(10);
    GameManager& gm = GameManager::Instance();
    ScreenTransition& wipe = *gm.transitionAnimator;
    gm.AddPoint(200);
    // Halfway open again after the dark moment.
    ASSERT_TRUE(RunUntil(2, [&] { return wipe.coverage() >= 1.f; }));
    // Full cover has to be waited for first. Coverage is also below 0.6 while the wipe is still
    // closing, so this wait alone could stop on the wrong half.
    ASSERT_TRUE(RunUntil(1, [&] { return wipe.coverage() < 0.6f; }));
    const PixelImage img = Shoot("handover");
    // What the open part shows is the overlay's blue, not the warm classroom (the wall, the floor,
    // the desks) and not the HUD's orange bar.
    int warm = 0, blue = 0;
    for (int y = 0; y < img.height; y += 4) {
        for (int x = 0; x < img.width; x += 4) {
            const uint8_t* p = img.At(x, y);
            // A pixel is warm when red beats blue by more than 40, and blue the other way round.
            // Greys, black and white count as neither, so the dark part of the wipe adds to
            // neither total.
            warm += p[0] > p[2] + 40;
            blue += p[2] > p[0] + 40;
        }
    }
    // At 1280 by 720 this is 320 x 180 = 57600 samples, so more than 11520 must be blue and fewer
    // than 288 warm.
    const int samples = (img.width / 4) * (img.height / 4);
    EXPECT_GT(blue, samples / 5) << "the loading overlay shows where the wipe has opened";
    EXPECT_LT(warm, samples / 200) << "the classroom shows through the opening";
}

TEST_F(Shots, HerChatBubbleKeepsClearOfTheAngerPanel) {
    QuietClass();
    Frames(10);
    UIManager& ui = *GameManager::Instance().uiManager;
    const Rect panel =
        ui.transform().Find("AngerPanel")->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    BossBehaviour& b = *Teacher().bossBehaviour;
    // Turn and tip the view until her bubble point sits under the anger panel, as it does when
    // she walks up close on the player's left.
    const Vector2 target{panel.x + panel.w * 0.4f, panel.y - 10};  // her head just below the panel
    const float yaw = YawToTeacher();
    float best = 1e9f, bestTurn = 0, bestPitch = 0;
    // The grid tries 81 turns by 81 pitches in half-degree steps. No frame is run in between, as
    // only the camera's projection of her bubble point is needed.
    for (float turn = 0; turn <= 40; turn += 0.5f) {
        for (float pitch = -40; pitch <= 0; pitch += 0.5f) {
            Look(yaw + turn, pitch);
            const Vector3 p = Camera::main()->WorldToScreenPoint(b.boxChat->transform().position());
            const float d = glm::distance(Vector2(p), target);
            // Views with her behind the camera are passed over. The commas keep the distance and
            // its two angles together as one update.
            if (p.z > 0 && d < best) best = d, bestTurn = turn, bestPitch = pitch;
        }
    }
    ASSERT_LT(best, 30) << "no view puts her under the panel";
    // The search leaves the view at its last try, turn 40 and pitch 0, so the best one has to be
    // set again.
    Look(yaw + bestTurn, bestPitch);
    b.boxChatText->text("You think this is funny?!");
    b.boxChat->SetActive(true);
    // A frame must pass for the bubble to be laid out for the new view and text before its
    // rectangle is read.
    Frames(1);
    const PixelImage img = Shoot("bubble");
    const Rect bubble =
        ui.transform().Find("ChatBubble/Bubble")->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    // Two rectangles overlap when their spans cross on both axes. Edges that just touch do not
    // count.
    EXPECT_FALSE(bubble.x < panel.xMax() && bubble.xMax() > panel.x && bubble.y < panel.yMax() &&
                 bubble.yMax() > panel.y);
    // Both are on the picture: the bubble's white and the panel's dark.
    const RenderColor white = At(img, {bubble.x + 12, bubble.center().y});
    EXPECT_GT(white.x + white.y + white.z, 2.6f);
    const RenderColor dark = At(img, {panel.x + panel.w * 0.95f, panel.center().y});
    EXPECT_LT(dark.x + dark.y + dark.z, 1.2f);
}

TEST_F(Shots, FuriousReadsOnTheDarkPanel) {
    QuietClass();
    Frames(10);
    GameManager::Instance().AddPoint(130);
    Seconds(0.8f);
    UIManager& ui = *GameManager::Instance().uiManager;
    ASSERT_EQ(ui.teacherStatusText->text(), "Furious");
    const PixelImage img = Shoot("furious");
    // The mood word keeps its pure blue, and a light rim round it stands out from the dark panel.
    const Rect word = ui.teacherStatusText->rectTransform()->GetScreenRect();
    // The text's rectangle may be wider than the word, so the count stops at the word's own width.
    // The font size is scaled to pixels by taking the rectangle as 48 canvas units tall: at 32
    // pixels, size 36 becomes 24.
    const float width = MeasureTextWidth("Furious", ui.teacherStatusText->fontSize * word.h / 48, true);
    int blue = 0, light = 0;
    for (float y = word.y; y < word.yMax(); y += 1) {
        for (float x = word.x; x < word.x + width; x += 1) {
            const RenderColor c = At(img, {x, y});
            // No pixel can count as both, since blue needs red below 0.3 and light needs it above
            // 0.75.
            blue += c.z > 0.8f && c.x < 0.3f && c.y < 0.3f;
            light += c.x > 0.75f && c.y > 0.75f && c.z > 0.75f;
        }
    }
    EXPECT_GT(blue, 150) << "the word in the mood's blue";
    EXPECT_GT(light, 150) << "and its rim";
}

TEST_F(Shots, TheItemPanelOpenWithACoolDownRunning) {
    QuietClass();
    Frames(2);
    // The money is put in before the panel opens, so the coin button pressed below can be paid
    // for.
    Prefs::SAVE_MONEY(500);
    TogglePanel();
    ActionItem& balloon = Row(ObjectType::WaterBall);
    balloon.useCoinButton->Press();
    balloon.useButton->Press();
    Look(YawToTeacher() + 180, 5);  // thrown at the back wall
    // A frame passes with the new view before the throw, so the balloon goes where the player now
    // looks.
    Frames(1);
    Throw();
    Look(YawToTeacher(), 5);
    Seconds(1.2f);
    // After 1.2 seconds the count has dropped by one: a cooldown of 10 must read 9.
    ASSERT_EQ(balloon.useButtonText->text(), std::to_string(balloon.data.cooldownTime - 1));
    const PixelImage img = Shoot("item-panel-cooldown");
    auto centre = [](const Component& c) {
        return c.gameObject().GetComponent<RectTransform>()->GetScreenRect().center();
    };
    // The panel is in, dark behind its rows.
    const Rect panel = ItemPanel().rectTransform()->GetScreenRect();
    // A left edge beyond 0 shows that the panel has slid onto the screen. Without it the samples
    // below would miss the panel.
    ASSERT_GT(panel.x, 0);
    const RenderColor back = At(img, {panel.x + 6, panel.center().y});
    EXPECT_LT(back.x + back.y + back.z, 1.2f);
    // A ready Use button is bright green; the cooling one is greyed out, with its count on it.
    const ActionItem& paper = Row(ObjectType::PaperBall);
    // Both buttons are read 14 pixels above their centre, away from the writing in the middle, so
    // the button's own colour is compared.
    const RenderColor ready = At(img, centre(*paper.useButton) + Vector2(0, 14));
    const RenderColor cooling = At(img, centre(*balloon.useButton) + Vector2(0, 14));
    EXPECT_GT(ready.y, ready.x + 0.25f) << "green";
    // The cooling button is measured against the ready one in the same picture, not against a
    // fixed value.
    EXPECT_LT(cooling.y, ready.y - 0.15f) << "dimmer than a ready button";
    // Each row shows its item's picture: a good part of the icon's square stands out from the row.
    for (const Ref<ActionItem>& row : ItemPanel().rows()) {
        const Rect icon = row->itemImage->rectTransform()->GetScreenRect();
        // The row's own colour is taken 3 pixels to the right of the icon, near its lower edge, as
        // the reference for what stands out.
        const RenderColor bg = At(img, {icon.xMax() + 3, icon.y + 3});
        int painted = 0, all = 0;
        // The outermost pixel on each side is left out because edges may be blended with the row.
        // The inner loop's step also counts the pixels looked at.
        for (float y = icon.y + 1; y < icon.yMax() - 1; y += 1)
            for (float x = icon.x + 1; x < icon.xMax() - 1; x += 1, ++all) {
                const RenderColor c = At(img, {x, y});
                painted += std::abs(c.x - bg.x) + std::abs(c.y - bg.y) + std::abs(c.z - bg.z) > 0.3f;
            }
        // A 40 by 40 icon gives 38 x 38 = 1444 pixels, so more than 288 must differ from the row.
        EXPECT_GT(painted, all / 5) << ObjectTypeName(row->data.type);
    }
}

TEST_F(Shots, TheTutorialsPageAndItsFirstHighlight) {
    Prefs::Save_Complete_Tutorial(false);
    // SetUp has already loaded the chapter. It is loaded again so that the tutorial starts with
    // the flag just cleared, and the objects are looked up only after that.
    Load("Chapter 1");
    QuietClass();
    Seconds(0.6f);  // the page pops in on real time
    Tutorial& tutorial = *Find<Tutorial>();
    PopupTutorial& pages = *tutorial.popupTutorial;
    const PixelImage page = Shoot("tutorial-page");
    const Rect header =
        pages.main->Find("Header")->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    const RenderColor green = At(page, {header.x + header.w * 0.04f, header.center().y});
    EXPECT_GT(green.y, green.x + 0.3f) << "the page's green header";
    const Rect card = pages.main->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    const RenderColor cream = At(page, {card.x + card.w * 0.9f, card.y + card.h * 0.06f});
    EXPECT_GT(cream.x + cream.y + cream.z, 2.6f) << "the light card";

    // One press for each page, the last of which closes them and starts the highlights. The wait
    // is needed because a press is ignored while a page is still popping in.
    for (size_t i = 0; i < pages.tutorial.size(); ++i) {
        pages.nextButton->Press();
        Seconds(0.45f);
    }
    ASSERT_TRUE(tutorial.actionHighlight->enabled());
    const PixelImage lit = Shoot("tutorial-first-highlight");
    const Rect tab = ItemPanel().actionButton->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    const RenderColor onTab = At(lit, {tab.x + tab.w * 0.2f, tab.center().y});
    EXPECT_GT(onTab.x, 0.8f) << "the orange tab is left bright";
    // The throw button's place is taken from its own highlight, which knows its target even though
    // its turn has not come yet.
    const RenderColor throwButton =
        At(lit, tutorial.throwItemHighlight->targetRect()->GetScreenRect().center());
    const RenderColor room = At(lit, {kW * 0.5f, kH * 0.5f});
    EXPECT_LT(throwButton.x, 0.45f) << "the throw button is dimmed";
    EXPECT_LT(room.x + room.y + room.z, 0.9f) << "the room is dimmed";
    // The bright frame round the hole.
    const float frame = 6 * tab.h / 150.f;  // canvas units to pixels
    // The tab is taken as 150 canvas units tall, which gives the scale: at 100 pixels, the frame
    // of 6 units is 4 pixels wide, and a padding of 12 would be 8.
    const float pad = tutorial.actionHighlight->padding * tab.h / 150.f;
    // The sample sits in the middle of the frame's upper side: above the tab by the padding and
    // then half the frame's width.
    const RenderColor edge = At(lit, {tab.center().x, tab.yMax() + pad + frame * 0.5f});
    // Channels end at 1, so a sum above 1.6 needs both red and green above 0.6. With little blue,
    // that leaves yellow and not white.
    EXPECT_GT(edge.x + edge.y, 1.6f);
    EXPECT_LT(edge.z, 0.5f) << "yellow";
}
