/*
 * Lays out the chapter's screen on one canvas and returns the handles that other builders connect.
 * BuildChapterHud runs through blocks that make a widget, store its pointer in the UIManager or
 * the returned ChapterHud, and switch it off if it has to wait for its moment. Creation order is
 * stacking order, so the chat bubble comes first and the hand-over wipe near the end. Two things
 * cross the blocks: the bubble's view collects the rectangles it must avoid as they appear, and
 * three popups get their loading overlay at the very end.
 */
#include "content/ChapterHud.h"

#include <string>

#include "ads/ManagerAds.h"
#include "classroom/UIManager.h"
#include "content/Advertising.h"
#include "content/CoinFly.h"
#include "content/HudWidgets.h"
#include "content/IconArt.h"
#include "content/LoadingOverlay.h"
#include "content/Palette.h"
#include "content/Popups.h"
#include "content/SettingButton.h"
#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/render/ScreenTransition.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BasePanel.h"
#include "screens/FlyMoney.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupAdsBreak.h"
#include "screens/PopupBusted.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"
#include "screens/PopupGetCoin.h"
#include "screens/PopupSetting.h"

namespace {

using UiKit::kTopLeft;
using UiKit::kTopRight;
using UiKit::kTop;
using UiKit::kCenter;
using UiKit::kBottomRight;
using UiKit::kLeft;
using UiKit::kRight;
using UiKit::kBottomLeft;
using UiKit::kBottom;
using UiKit::Box;
using UiKit::Panel;
using UiKit::Stretched;
using UiKit::Label;
using UiKit::ShadowedLabel;
using UiKit::Show;
using UiKit::MakeButton;
using UiKit::MakeCanvas;


}  // namespace

// The returned struct holds plain pointers to objects placed in the scene: it owns none of them
// and is of no use once they are gone.
ChapterHud BuildChapterHud(Scene& scene, GameObject* chatAnchor) {
    ChapterHud hud;
    GameObject& canvasGo = MakeCanvas(scene, "HUD", 0);
    Transform& canvas = canvasGo.transform();
    UIManager& ui = canvasGo.AddComponent<UIManager>();
    MoodSprites& moods = canvasGo.AddComponent<MoodSprites>();
    moods.ui = &ui;
    hud.ui = &ui;

    // ---- The teacher's chat bubble, under everything else; it keeps out from under the panels
    // it is told of below.
    ChatBubbleView* chatView = nullptr;
    {
        GameObject& follower = GameObject::Create("ChatBubble", &canvas);
        auto& rt = follower.AddComponent<RectTransform>();
        // A small root for both bubble and tail: moving this one object moves the two together.
        rt.Place(kBottomLeft, {0, 0}, {10, 10});
        Image& bubble =
            Panel(follower.transform(), "Bubble", kBottom, {0, 30}, {560, 120}, Color(1, 1, 1, 0.96f), 40);
        bubble.raycastTarget = false;
        Image& tail =
            Panel(follower.transform(), "Tail", kCenter, {0, 28}, {40, 40}, Color(1, 1, 1, 0.96f), 4);
        tail.raycastTarget = false;
        // A square turned by 45 degrees makes the point: with sides of 40 its tip lies about 28
        // units below its centre. It is placed and turned under the follower first and then moved
        // under the bubble, so that hiding the bubble hides the tail as well.
        tail.rectTransform()->localAngle(45);
        tail.transform().SetParent(&bubble.transform(), true);
        Text& text =
            Label(bubble.transform(), "Text", kCenter, {0, 0}, {520, 110}, "", 40, Color(0.2f, 0.12f, 0.1f));
        text.wrap = true;
        hud.chatText = &text;
        auto& view = follower.AddComponent<ChatBubbleView>();
        view.anchor = chatAnchor;
        view.bubble = &bubble.gameObject();
        view.tail = &tail.transform();
        chatView = &view;
        // The bubble is switched off and not the follower, which carries the view and stays
        // active.
        bubble.gameObject().SetActive(false);
    }

    // ---- Crosshair and the look ring.
    Panel(canvas, "CrosshairRing", kCenter, {0, 0}, {26, 26}, Color(1, 1, 1, 0.55f), 13).raycastTarget =
        false;
    Panel(canvas, "CrosshairDot", kCenter, {0, 0}, {8, 8}, Color(1, 1, 1, 0.95f), 4).raycastTarget = false;
    {
        Image& ring =
            Panel(canvas, "InteractFill", kCenter, {0, 0}, {150, 150}, Color(1.0f, 0.85f, 0.25f, 0.95f), 75);
        // The ring is really a whole disc with a smaller one over it: 150 less 118 leaves a band
        // of 16 units all round. The radial fill then uncovers the band from the top.
        ring.type = Image::Type::Filled;
        ring.fillMethod = FillMethod::Radial360;
        ring.fillOrigin = FillOrigin::Top;
        ring.raycastTarget = false;
        // As a child it goes away with the ring, but it has no fill of its own, so it stays a full
        // disc at any fill amount. Its alpha of 0.35 lets the yellow beneath show through.
        Panel(ring.transform(), "Hole", kCenter, {0, 0}, {118, 118}, Color(0.1f, 0.1f, 0.15f, 0.35f), 59)
            .raycastTarget = false;
        ring.gameObject().SetActive(false);
        hud.interactFill = &ring;
        Image& ad =
            Panel(canvas, "InteractAdsIcon", kCenter, {0, -110}, {96, 50}, Color(0.95f, 0.75f, 0.15f), 14);
        ad.raycastTarget = false;
        Label(ad.transform(), "Text", kCenter, {0, 0}, {96, 50}, "AD", 34, Color(0.25f, 0.15f, 0.05f));
        // The tag is a sibling of the ring and not its child, so it is switched on and off
        // separately.
        ad.gameObject().SetActive(false);
        hud.interactAdsIcon = &ad.gameObject();
    }

    // ---- Anger bar, top left.
    {
        Image& panel = Panel(canvas, "AngerPanel", kTopLeft, {30, -30}, {760, 170}, Palette::kHudPanel, 40);
        Transform& p = panel.transform();
        Image& bg = Panel(p, "MoodBG", kLeft, {18, 0}, {134, 134}, Color(1, 1, 1, 1));
        Image& face = Panel(bg.transform(), "Mood", kCenter, {0, 0}, {112, 112}, Color(1, 1, 1, 1));
        bg.raycastTarget = face.raycastTarget = false;
        ui.statusImageBG = &bg;
        ui.statusImage = &face;
        // Both lists are filled in the same loop, so that one mood index picks a face and the
        // background that belongs to it.
        for (int m = 0; m < IconArt::kMoodCount; ++m) {
            moods.faces.push_back(IconArt::MoodFace(m));
            moods.backgrounds.push_back(IconArt::MoodBackground(m));
        }
        // Comes after the ui link, the two status images and both lists are set; any earlier it
        // would have found some of them still empty.
        moods.Refresh();
        Label(p, "Title", kTopLeft, {172, -14}, {300, 44}, "TEACHER'S ANGER", 30, Color(1, 1, 1, 0.8f),
              TextAlign::Left);
        Image& track = Panel(p, "Track", kTopLeft, {172, -62}, {440, 46}, Palette::kHudTrack, 23);
        Image& fill = Panel(track.transform(), "Fill", kLeft, {0, 0}, {440, 46}, Palette::kAngerFillTop, 23);
        // The fill is as large as its track and is cut rather than resized: an amount of 0.5 shows
        // the left 220 of its 440 units. It starts at 0, an empty bar, to agree with the "0"
        // beside it.
        fill.type = Image::Type::Filled;
        fill.fillMethod = FillMethod::Horizontal;
        fill.fillOrigin = FillOrigin::Left;
        fill.gradient = true;
        fill.colorBottom = Palette::kAngerFill;
        fill.fillAmount(0);
        ui.angryProgress = &fill;
        Panel(track.transform(), "Shine", kTop, {0, -6}, {400, 10}, Color(1, 1, 1, 0.18f), 5).raycastTarget =
            false;
        // The track ends at 172 + 440 = 612, so the number at 620 starts 8 units after it.
        ui.angryText =
            &Label(p, "Points", kTopLeft, {620, -58}, {130, 54}, "0", 48, Color(1, 1, 1), TextAlign::Left);
        // Plain text, not taken from a constant: a new upper limit for the anger has to be written
        // here by hand.
        Label(p, "Max", kTopLeft, {622, -108}, {130, 36}, "/ 200", 28, Color(1, 1, 1, 0.6f), TextAlign::Left);
        ui.teacherStatusText =
            &Label(p, "Mood", kTopLeft, {174, -112}, {440, 48}, "Calm", 40, Color(0, 1, 0), TextAlign::Left);
        // The mood colours are the teacher's (pure blue for "Furious"): a light rim keeps the
        // darker ones readable on the dark panel.
        ui.teacherStatusText->outlineColor = Color(1, 1, 1, 0.9f);
        ui.teacherStatusText->outlineWidth = 3;
        // A panel joins this list as soon as it exists. Any new fixed panel that the bubble must
        // not slip under needs such a line too.
        chatView->keepClearOf.push_back(panel.rectTransform());
    }

    // ---- Coins and settings, top right.
    Transform* coinIcon = nullptr;
    {
        Button& settings = BuildSettingButton(canvas);
        ui.settingButton = &settings;

        Image& panel = Panel(canvas, "CoinPanel", kTopRight, {-165, -38}, {380, 96}, Palette::kHudPanel, 48);
        Transform& p = panel.transform();
        Image& coin = Panel(p, "Coin", kLeft, {10, 0}, {78, 78}, Color(1, 1, 1));
        Show(coin, IconArt::Coin());
        coin.raycastTarget = false;
        // Kept in a variable outside this block because the coin fly, built much further down,
        // takes this icon as one of its ends.
        coinIcon = &coin.transform();
        ui.moneyText =
            &Label(p, "Money", kLeft, {100, 0}, {170, 70}, "0", 46, Palette::kTextLight, TextAlign::Left);
        Image& add = Panel(p, "Add200Coin", kRight, {-8, 0}, {96, 80}, Palette::kButtonGreen, 30);
        Label(add.transform(), "Plus", kCenter, {0, 8}, {96, 50}, "+200", 30, Palette::kTextLight);
        Image& ad = Panel(add.transform(), "AdTag", kBottom, {0, 4}, {52, 24}, Color(0.98f, 0.8f, 0.2f), 8);
        // The tag lies on top of the button, so it lets raycasts through; otherwise it would take
        // the press meant for the +200 button.
        ad.raycastTarget = false;
        Label(ad.transform(), "Text", kCenter, {0, 0}, {52, 24}, "AD", 18, Color(0.3f, 0.2f, 0.05f));
        ui.add200CoinButton = &MakeButton(add);
        chatView->keepClearOf.push_back(settings.gameObject().GetComponent<RectTransform>());
        chatView->keepClearOf.push_back(panel.rectTransform());
        // The +200 button that finds no ad says so under the coins.
        BuildAdsNotReadyNotice(canvas, kTopRight, {-30, -160});
    }

    // ---- The ad-break countdown, top centre; "5SecRemaining" on the event bus shows it.
    {
        Image& panel =
            Panel(canvas, "AdsBreak", kTop, {0, -40}, {470, 90}, Color(0.75f, 0.15f, 0.2f, 0.92f), 45);
        // One label with two users: the UIManager and the PopupAdsBreak below are both given this
        // same text.
        ui.adsBreakText = &Label(panel.transform(), "Text", kCenter, {0, 0}, {470, 90}, "ADS IN: 00:05", 46,
                                 Palette::kTextLight);
        PopupAdsBreak& popup = panel.gameObject().AddComponent<PopupAdsBreak>();
        popup.main = &panel.transform();
        popup.adsTimeText = ui.adsBreakText;
        panel.gameObject().SetActive(false);
        ui.adsBreakObject = &panel.gameObject();
        // Listed although the panel is hidden for now, since its rectangle already has its place.
        chatView->keepClearOf.push_back(panel.rectTransform());
    }

    // ---- The throw button, bottom right under the thumb, its rim above the bottom banner's strip
    // (130 units) so that a banner never takes a throw.
    constexpr float kThrowBottom = 150;
    {
        // With its lower edge at 150 the rim stays 20 units clear of the 130 unit strip. The rim
        // is the object that carries the button; the face, ball and crease on it let raycasts
        // through, so that a press on them still counts.
        Image& rim =
            Panel(canvas, "ThrowButton", kBottomRight, {-90, kThrowBottom}, {300, 300},
                  Palette::kThrowButtonRim, 150);
        // BuildThrowButtonView looks up "Face", "Ball" and "Crease" by these names. Renaming the
        // face would leave the button without its held item and cool-down; renaming one of the
        // others would keep it on show behind the item's picture.
        Image& face = Panel(rim.transform(), "Face", kCenter, {0, 6}, {276, 276}, Palette::kThrowButton, 138);
        face.raycastTarget = false;
        Panel(face.transform(), "Ball", kCenter, {0, 40}, {86, 86}, Color(0.98f, 0.98f, 0.94f), 43)
            .raycastTarget = false;
        Panel(face.transform(), "Crease", kCenter, {10, 52}, {40, 10}, Color(0.85f, 0.85f, 0.82f), 5)
            .raycastTarget = false;
        Label(face.transform(), "Text", kCenter, {0, -60}, {260, 60}, "THROW", 50, Palette::kTextLight);
        hud.throwButton = &MakeButton(rim);
        chatView->keepClearOf.push_back(rim.rectTransform());
    }

    // ---- The chapter's popups: the settings (its button opens them), the victory, the defeat
    // and the free coins. Their loading overlay is wired once it is built, below.
    PopupSetting& setting = BuildPopupSetting(canvas, nullptr, true);
    ui.popupSetting = &setting;
    // The privacy button goes on the popup's own card, so it is left out if the popup has none.
    if (Transform* card = setting.main.get()) {
        // The player's consent can be given again from here.
        Image& privacy =
            Panel(*card, "Privacy", kTopLeft, {24, -24}, {170, 64}, Color(0.3f, 0.5f, 0.8f), 24);
        Label(privacy.transform(), "Text", kCenter, {0, 0}, {170, 64}, "PRIVACY", 30, Palette::kTextLight);
        // The manager is looked up at the moment of the press and nothing is captured, so it need
        // not exist while the HUD is being built. With no manager the press does nothing.
        MakeButton(privacy).onClick.AddListener([] {
            if (ManagerAds* ads = ManagerAds::ins()) ads->ResetCMP();
        });
    }
    PopupGameOver& gameOver = BuildPopupGameOver(canvas, nullptr);
    ui.popupGameOver = &gameOver;
    PopupFailed& failed = BuildPopupFailed(canvas, nullptr);
    ui.popupFailed = &failed;
    ui.popupGetCoin = &BuildPopupGetCoin(canvas);

    // ---- Busted popup.
    {
        GameObject& root = GameObject::Create("PopupBusted", &canvas);
        root.AddComponent<RectTransform>().Stretch();
        // Created before the main card, so that it darkens the screen behind the card and not the
        // card itself.
        Stretched(root.transform(), "Dim", Color(0.25f, 0.0f, 0.0f, 0.55f));
        Image& main =
            Panel(root.transform(), "Main", kCenter, {0, 0}, {940, 600}, Color(1.0f, 0.97f, 0.9f), 56);
        Transform& m = main.transform();
        Panel(m, "Header", kTop, {0, -24}, {880, 190}, Color(0.92f, 0.22f, 0.2f), 44).raycastTarget = false;
        ShadowedLabel(m, "Title", kTop, {0, -40}, {880, 160}, "BUSTED!", 130, Palette::kTextLight);
        Label(m, "Line1", kCenter, {0, 36}, {860, 70}, "The teacher caught you throwing!", 46,
              Color(0.3f, 0.2f, 0.18f));
        // The 25 is part of the text, so it has to be kept equal to the drop that the game
        // applies.
        Label(m, "Line2", kCenter, {0, -30}, {860, 60}, "Her anger drops by 25.", 38,
              Color(0.55f, 0.35f, 0.3f), TextAlign::Center, false);
        Image& cont = Panel(m, "Continue", kBottom, {0, 46}, {400, 120}, Palette::kButtonGreen, 44);
        Label(cont.transform(), "Text", kCenter, {0, 0}, {400, 120}, "CONTINUE", 54, Palette::kTextLight);
        PopupBusted& popup = root.AddComponent<PopupBusted>();
        popup.type = UIType::Busted;
        popup.main = &m;
        popup.continueButton = &MakeButton(cont);
        FocusNavigator& nav = root.AddComponent<FocusNavigator>();
        // Going back does the same as pressing Continue. The listener holds a Ref and asks it for
        // the popup at each call, so it does nothing if the Ref comes back empty.
        nav.onBack.AddListener([p = Ref<PopupBusted>(&popup)] {
            if (PopupBusted* b = p.get()) b->OnContinueButtonClick();
        });
        // Switched off after its children are in place; the pointer in the UIManager is how it is
        // found again.
        root.SetActive(false);
        ui.popupBusted = &popup;
    }

    // ---- Coin fly: coins burst from a hit and fly to the counter.
    {
        // This block has to stay below the coin panel's: coinIcon is null until then and is
        // dereferenced here, and the money text is set there too.
        FlyMoney& fly = BuildFlyMoney(canvas, *coinIcon, ui.moneyText.get());
        Image& burst =
            Panel(canvas, "CoinBurst", kCenter, {0, 0}, {130, 130}, Color(1.0f, 0.9f, 0.4f, 1), 65);
        burst.raycastTarget = false;
        burst.gameObject().AddComponent<UiBurst>();
        burst.gameObject().SetActive(false);
        fly.effect = &burst.gameObject();
        hud.flyMoney = &fly;
    }

    // ---- The hand-over wipe and the loading overlay, over everything.
    {
        // Last of the pieces hung directly on this canvas, so it covers the popups when it runs.
        // The overlay after it is built from the scene instead of from this canvas.
        GameObject& t = GameObject::Create("ChapterTransition", &canvas);
        t.AddComponent<RectTransform>().Stretch();
        hud.transition = &t.AddComponent<ScreenTransition>();
        t.SetActive(false);

        LoadingCanvas& lc = BuildLoadingOverlay(scene, "The teacher is getting really angry...");
        ui.loadingCanvas = &lc;
        // The popups were built with a null overlay because it did not exist yet. A further popup
        // built that way needs its own line here, or its pointer stays null.
        setting.loadingCanvas = &lc;
        gameOver.loadingCanvas = &lc;
        failed.loadingCanvas = &lc;
    }

    // Keys and pad over the HUD: Escape or B opens the settings.
    FocusNavigator& nav = canvasGo.AddComponent<FocusNavigator>();
    // This navigator belongs to the canvas, whereas the busted popup has one on its own root. It
    // is set up last, when the UIManager already has its settings button and popup.
    OpenSettingsOnBack(nav, ui);
    return hud;
}
