/*
 * Builds the boss fight's screen interface under one canvas and returns the parts that other code
 * drives. Creation order matters, because later siblings cover earlier ones: the hurt flash comes
 * first, then the fight's root, the joystick and coins, the knock-out wipe, the key holder and the
 * popups. Along the way the widgets are wired into UIManager and BF1UI, so a step that uses an
 * earlier widget, such as the focus list or the popup cover, has to stay behind it.
 */
#include "content/BossFightHud.h"

#include "bossfight/BF1UI.h"
#include "bossfight/StudentStateUI.h"
#include "classroom/UIManager.h"
#include "content/CoinFly.h"
#include "content/HudUnderPopups.h"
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
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"
#include "screens/PopupSetting.h"

namespace {

using UiKit::kTopLeft;
using UiKit::kTopRight;
using UiKit::kTop;
using UiKit::kCenter;
using UiKit::kBottomRight;
using UiKit::kLeft;
using UiKit::kBottomLeft;
using UiKit::kBottom;
using UiKit::Box;
using UiKit::Panel;
using UiKit::Label;
using UiKit::MakeButton;

const Color kHeart{0.92f, 0.2f, 0.28f};

// A corner radius of half the side turns each square panel into a disc. The face is 20 smaller
// than the rim and sits 4 higher, which leaves a thicker lower edge: at any size the rim shows 6
// above and 14 below.
Button& RoundButton(Transform& parent, const char* name, Vector2 pos, float size, const Color& c,
                    std::string_view text, float fontSize) {
    Image& rim = Panel(parent, name, kBottomRight, pos, {size, size}, Palette::kThrowButtonRim, size * 0.5f);
    Image& face =
        Panel(rim.transform(), "Face", kCenter, {0, 4}, {size - 20, size - 20}, c, (size - 20) * 0.5f);
    // The Button sits on the rim, so the face lying over it must let presses through.
    face.raycastTarget = false;
    Label(face.transform(), "Text", kCenter, {0, 0}, {size, 70}, text, fontSize, Palette::kTextLight);
    return MakeButton(rim);
}

// A fighter's panel: the name, three hearts, and the countdown group (hidden while up).
StudentStateUI& FighterPanel(Transform& parent, const std::string& name, int id, float y, bool player,
                             Button** reviveNow) {
    Image& panel = Panel(parent, "Fighter" + std::to_string(id), kTopLeft, {30, y}, {420, 96},
                         player ? Color(0.16f, 0.3f, 0.5f, 0.9f) : Palette::kHudPanel, 30);
    Transform& p = panel.transform();
    StudentStateUI& state = panel.gameObject().AddComponent<StudentStateUI>();
    state.id = id;
    state.studentNameText =
        &Label(p, "Name", kLeft, {24, 18}, {360, 44}, name, 32, Palette::kTextLight, TextAlign::Left);
    GameObject& hearts = Box(p, "Hearts", kLeft, {24, -22}, {240, 44}).gameObject();
    // The hearts are 44 wide at a pitch of 56, so they start at 0, 56 and 112, and the list holds
    // them from left to right.
    for (int i = 0; i < 3; ++i) {
        Image& heart = Panel(hearts.transform(), "Heart" + std::to_string(i), kLeft,
                             {static_cast<float>(i) * 56.f, 0}, {44, 40}, kHeart, 18);
        heart.raycastTarget = false;
        state.listHeartObject.emplace_back(&heart);
    }
    state.heartObject = &hearts;
    // Placed exactly where the hearts are, so the two groups overlap when both are active; the
    // state gets each one separately and can switch between them.
    GameObject& revive = Box(p, "Revive", kLeft, {24, -22}, {380, 44}).gameObject();
    state.reviveObject = &revive;
    state.reviveText =
        &Label(revive.transform(), "Text", kLeft, {0, 0}, {260, 44}, "", 32, Palette::kCoin, TextAlign::Left);
    Image& track = Panel(revive.transform(), "Track", kLeft, {0, -26}, {260, 10}, Color(0, 0, 0, 0.4f), 5);
    Image& fill = Panel(track.transform(), "Fill", kLeft, {0, 0}, {260, 10}, Palette::kCoin, 5);
    // The countdown bar is drawn as a fraction of its width, so its progress is changed through
    // the fill amount and the track stays whole.
    fill.type = Image::Type::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    state.respawnProgress = &fill;
    // Only the player's panel writes through this pointer, so the caller can pass the same one for
    // every fighter without a later panel overwriting it.
    if (player && reviveNow) {
        // Inside the player's countdown: shown only while the player is down.
        Image& now =
            Panel(revive.transform(), "ReviveNow", kLeft, {270, 0}, {130, 70}, Palette::kButtonGreen, 24);
        Label(now.transform(), "Text", kCenter, {0, 8}, {130, 40}, "REVIVE", 26, Palette::kTextLight);
        Label(now.transform(), "Ad", kCenter, {0, -20}, {130, 26}, "AD", 20, Color(0.3f, 0.2f, 0.05f));
        *reviveNow = &MakeButton(now);
    }
    revive.SetActive(false);
    return state;
}

}  // namespace

// Names and ids are parallel lists, and the first pair has to be the player: that panel gets the
// blue background, the revive button and the playerStateUI link.
BossFightHud BuildBossFightHud(Scene& scene, const std::vector<std::string>& fighterNames,
                               const std::vector<int>& ids) {
    BossFightHud hud;
    GameObject& canvasGo = scene.CreateGameObject("HUD");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    Transform& canvas = canvasGo.transform();
    UIManager& ui = canvasGo.AddComponent<UIManager>();
    hud.ui = &ui;

    // The hurt flash, under everything.
    {
        GameObject& go = GameObject::Create("PlayerHit", &canvas);
        go.AddComponent<RectTransform>().Stretch();
        Image& flash = go.AddComponent<Image>();
        flash.color(Color(0.9f, 0.05f, 0.05f, 0.0f));
        // The flash stretches over the whole screen, so it must not catch touches while it is
        // visible.
        flash.raycastTarget = false;
        go.SetActive(false);
        GameObject& root = GameObject::Create("BossFightUI", &canvas);
        root.AddComponent<RectTransform>().Stretch();
        // The bar, the fighters' panels, the action buttons and the crosshair all hang under this
        // one object, so they can be hidden or faded together without touching the joystick, the
        // coins or the settings button.
        BF1UI& fight = root.AddComponent<BF1UI>();
        fight.playerHitImage = &flash;
        hud.fight = &fight;
        hud.fightRoot = &root;
    }
    BF1UI& fight = *hud.fight;
    ui.bF1UI = &fight;
    Transform& root = hud.fightRoot->transform();

    // ---- The boss's bar.
    {
        // Narrow enough to stay clear of the fighters' panels and the coins on a 4:3 screen.
        Image& panel = Panel(root, "BossPanel", kTop, {0, -24}, {720, 120}, Palette::kHudPanel, 36);
        Label(panel.transform(), "Title", kTop, {0, -8}, {680, 40}, "THE ENRAGED TEACHER", 30,
              Color(1, 1, 1, 0.85f));
        // Moved 95 to the left to make room for the numbers: in the 720 wide panel the track
        // covers 40 to 490 and the HP text 500 to 690.
        Image& track =
            Panel(panel.transform(), "Track", kBottom, {-95, 18}, {450, 46}, Palette::kHudTrack, 23);
        Image& fill =
            Panel(track.transform(), "Fill", kLeft, {0, 0}, {450, 46}, Color(0.9f, 0.15f, 0.2f), 23);
        fill.type = Image::Type::Filled;
        fill.fillMethod = FillMethod::Horizontal;
        fill.raycastTarget = false;
        fight.hpBarProgress = &fill;
        fight.teacherHPText = &Label(panel.transform(), "HP", kBottomRight, {-30, 14}, {190, 54}, "100/100",
                                     44, Palette::kTextLight, TextAlign::Right);
    }

    // ---- The fighters' panels.
    Button* reviveNow = nullptr;
    // Stops at the shorter list, so a name without an id gets no panel. Each panel is 96 high at a
    // pitch of 108, which leaves gaps of 12: y is -30, -138, -246 and so on.
    for (size_t i = 0; i < fighterNames.size() && i < ids.size(); ++i) {
        StudentStateUI& state = FighterPanel(root, fighterNames[i], ids[i],
                                             -30.f - 108.f * static_cast<float>(i), i == 0, &reviveNow);
        fight.listStudentState.emplace_back(&state);
        if (i == 0) fight.playerStateUI = &state;
    }
    // Stays null when there are no fighters, as only the first panel creates this button.
    fight.reviveNowButton = reviveNow;

    // ---- Buttons.
    hud.throwButton = &RoundButton(root, "ThrowButton", {-80, 80}, 280, Palette::kThrowButton, "THROW", 50);
    // Throw and grab share one spot and one size, so both start inactive; with both active, grab
    // would cover throw.
    hud.throwButton->gameObject().SetActive(false);
    hud.grabButton = &RoundButton(root, "GrabButton", {-80, 80}, 280, Color(0.25f, 0.6f, 0.95f), "GRAB", 50);
    {
        Image& ad = Panel(hud.grabButton->transform(), "AdIcon", kTop, {0, 10}, {96, 46},
                          Color(0.98f, 0.8f, 0.2f), 14);
        ad.raycastTarget = false;
        Label(ad.transform(), "Text", kCenter, {0, 0}, {96, 46}, "AD", 30, Color(0.3f, 0.2f, 0.05f));
        // The badge starts hidden on its own, apart from the button, so showing the grab button
        // does not bring it up.
        ad.gameObject().SetActive(false);
        hud.grabAdIcon = &ad.gameObject();
    }
    hud.grabButton->gameObject().SetActive(false);
    // The throw and grab spot reaches from 80 to 360 off the right edge, so an offset of 390
    // leaves a gap of 30. Unlike those two, this button starts active.
    hud.jumpButton = &RoundButton(root, "JumpButton", {-390, 60}, 180, Color(0.3f, 0.75f, 0.4f), "JUMP", 38);
    fight.jumpButton = &hud.jumpButton->gameObject();
    Panel(root, "CrosshairDot", kCenter, {0, 0}, {10, 10}, Color(1, 1, 1, 0.9f), 5).raycastTarget = false;

    // ---- The joystick: outside the fight's root, the player shows and hides it.
    {
        Image& base =
            Panel(canvas, "Joystick", kBottomLeft, {90, 70}, {320, 320}, Color(1, 1, 1, 0.18f), 160);
        Image& knob = Panel(base.transform(), "Knob", kCenter, {0, 0}, {140, 140}, Color(1, 1, 1, 0.55f), 70);
        // The Joystick component is on the base, so a touch that lands on the knob has to pass
        // through to it.
        knob.raycastTarget = false;
        Joystick& stick = base.gameObject().AddComponent<Joystick>();
        stick.joystickName = "movement";
        stick.knob = knob.rectTransform();
        hud.joystick = &stick;
    }

    // ---- Settings and coins, top right, as in the chapter; hits pay out there too.
    {
        ui.settingButton = &BuildSettingButton(canvas);
        hud.settingButton = ui.settingButton.get();

        Image& panel = Panel(canvas, "CoinPanel", kTopRight, {-165, -40}, {300, 90}, Palette::kHudPanel, 45);
        Image& coin = Panel(panel.transform(), "Coin", kLeft, {10, 0}, {70, 70}, Color(1, 1, 1));
        coin.gameObject().AddComponent<ImageTexture>().texture = IconArt::Coin();
        ui.moneyText = &Label(panel.transform(), "Money", kLeft, {96, 0}, {190, 70}, "0", 44,
                              Palette::kTextLight, TextAlign::Left);
        // Uses the coin icon and the money text made just above, so it has to follow both.
        BuildFlyMoney(canvas, coin.transform(), ui.moneyText.get());
    }

    // ---- The knock-out wipe, then the popups over everything.
    {
        GameObject& t = GameObject::Create("KnockOutTransition", &canvas);
        t.AddComponent<RectTransform>().Stretch();
        hud.transition = &t.AddComponent<ScreenTransition>();
        hud.transition->color = Color(0.35f, 0.02f, 0.04f, 1);
        // Left inactive, so the wipe covers nothing until the object is turned on.
        t.SetActive(false);
    }
    // Keys and pad over the fight, under the popups: the D-pad walks the focus over the buttons
    // (the arrows and the stick walk the fighter), Enter or A presses, Escape or B opens the
    // settings. Its frame is drawn by this holder, so the popups built after it cover it.
    {
        GameObject& keys = GameObject::Create("HudKeys", &canvas);
        keys.AddComponent<RectTransform>().Stretch();
        FocusNavigator& nav = keys.AddComponent<FocusNavigator>();
        nav.arrowsAndStick = false;
        nav.firstSelected = hud.grabButton;
        // All five are listed up front, although grab, throw and revive are still hidden here, and
        // the revive entry is null when there are no fighters. A new button for keys or pad has to
        // be added to this list.
        nav.selectables = {hud.grabButton, hud.throwButton, hud.jumpButton, reviveNow,
                           ui.settingButton.get()};
        OpenSettingsOnBack(nav, ui);
        hud.navigator = &nav;
    }

    // ---- The popups over everything, and the loading overlay of their scene changes.
    LoadingCanvas& overlay = BuildLoadingOverlay(scene, "Tidying up the classroom...");
    // Every popup builder below receives this same overlay, so it has to be created before them.
    ui.loadingCanvas = &overlay;
    ui.popupSetting = &BuildPopupSetting(canvas, &overlay, true);
    ui.popupGameOver = &BuildPopupGameOver(canvas, &overlay);
    PopupFailed& failed = BuildPopupFailed(canvas, &overlay);
    ui.popupFailed = &failed;
    hud.popupFailed = &failed;
    HudUnderPopups& cover = canvasGo.AddComponent<HudUnderPopups>();
    // The settings popup is not in this list: only the game-over and failed popups count for the
    // cover.
    cover.popups = {ui.popupGameOver, ui.popupFailed};
    // These three parts get a CanvasGroup for the cover to act on. The coin panel, the settings
    // button and the wipe are outside them and are not affected.
    for (GameObject* go : {hud.fightRoot, &hud.joystick->gameObject(), &hud.navigator->gameObject()})
        cover.groups.emplace_back(&go->AddComponent<CanvasGroup>());
    return hud;
}
