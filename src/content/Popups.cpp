/*
 * Assembles the game's popup windows from interface pieces and connects them to the components
 * that run them. Each popup builder makes a frame, fills its main card with header, texts and
 * buttons, then adds the popup component to the frame's root and hands it pointers to the pieces
 * it has to control. A focus navigator on the same root gives keyboard and pad a starting control,
 * and for the closable popups a way back. The builders only lay out and wire; what a button does
 * is decided in the popup classes and in callbacks set by the caller.
 */
#include "content/Popups.h"

#include "content/IconArt.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/AdsNotReadyNotice.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"
#include "screens/PopupGetCoin.h"
#include "screens/PopupSetting.h"

using namespace UiKit;

namespace {

constexpr Color kCard{0.99f, 0.96f, 0.9f};
constexpr Color kInk{0.3f, 0.22f, 0.18f};
constexpr Color kSoftInk{0.5f, 0.38f, 0.32f};
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kHomeBlue{0.27f, 0.52f, 0.85f};
constexpr Color kAdGold{0.98f, 0.8f, 0.2f};

// Lays the title over a coloured band 60 units narrower than the card, so 1040 on a card of 1100.
// The band is decoration and therefore lets touches through.
void Header(Transform& main, float width, const Color& c, std::string_view title) {
    Panel(main, "Header", kTop, {0, -24}, {width - 60, 170}, c, 44).raycastTarget = false;
    ShadowedLabel(main, "Title", kTop, {0, -36}, {width - 60, 150}, title, 112, Palette::kTextLight);
}

// Hangs a small gold badge over the button's top right corner. It is a child of the button, so it
// moves and hides with it, and its image takes no touches that are meant for the button.
void AdTag(Button& button) {
    Image& tag = Panel(button.transform(), "AdTag", kTopRight, {14, 18}, {84, 44}, kAdGold, 14);
    tag.raycastTarget = false;
    Label(tag.transform(), "Text", kCenter, {0, 0}, {84, 44}, "AD", 30, Color(0.3f, 0.2f, 0.05f));
}

// Adds a new navigator to the popup's root on each call, so call it once per popup. The caller can
// still extend the result, as the victory popup does with its selectables.
FocusNavigator& Navigator(GameObject& root, Button* first) {
    FocusNavigator& nav = root.AddComponent<FocusNavigator>();
    nav.firstSelected = first;
    return nav;
}

// A 110 unit square with a corner radius of 55 comes out as a circle. The button does nothing
// until the caller stores it in the popup's closeButton.
Button& CloseCross(Transform& main) {
    Image& img = Panel(main, "Close", kTopRight, {30, 30}, {110, 110}, Color(0.9f, 0.3f, 0.25f), 55);
    Label(img.transform(), "Text", kCenter, {0, 4}, {110, 110}, "X", 64, Palette::kTextLight);
    return MakeButton(img);
}

}  // namespace

// Splits the notice in two: a holder that carries the component and a visible box that the
// component knows as its label. Hiding the label therefore leaves the holder and its component
// active. The holder is stretched over the parent so that the anchor and position of the box count
// as if given in the parent itself.
AdsNotReadyNotice& BuildAdsNotReadyNotice(Transform& parent, Vector2 anchor, Vector2 pos) {
    GameObject& holder = GameObject::Create("NoAdNotice", &parent);
    holder.AddComponent<RectTransform>().Stretch();
    Image& box =
        Panel(holder.transform(), "Box", anchor, pos, {760, 70}, Color(0.15f, 0.12f, 0.12f, 0.9f), 30);
    box.raycastTarget = false;
    Label(box.transform(), "Text", kCenter, {0, 0}, {760, 70}, "No ad available right now", 40,
          Palette::kTextLight, TextAlign::Center, false);
    AdsNotReadyNotice& notice = holder.AddComponent<AdsNotReadyNotice>();
    notice.label = &box.gameObject();
    // Called by hand as the last step, after label is set, so the subscription does not have to
    // wait for the popup to be opened.
    notice.Subscribe();
    return notice;
}

// Builds both endings of a victory into one card. The texts for going on and for the last chapter
// share one place, as do NEXT and REPLAY, and the popup component gets pointers to all four to
// switch between them. It is built in the state for going on, with the other text and REPLAY
// switched off.
PopupGameOver& BuildPopupGameOver(Transform& canvas, LoadingCanvas* overlay) {
    const Vector2 size{1100, 700};
    PopupFrame f = MakePopupFrame(canvas, "PopupGameOver", size, kDim, kCard);
    Transform& m = f.main->transform();
    Header(m, size.x, Color(0.3f, 0.72f, 0.35f), "VICTORY!");
    Image& coin = Panel(m, "Trophy", kCenter, {0, 60}, {150, 150}, Color(1, 1, 1));
    Show(coin, IconArt::Coin());
    coin.raycastTarget = false;

    GameObject& cont = Box(m, "ContentContinue", kCenter, {0, -80}, {1000, 120}).gameObject();
    Label(cont.transform(), "Line", kCenter, {0, 0}, {1000, 110},
          "The teacher is beaten!\nOn to the next chapter.", 44, kInk, TextAlign::Center, false);
    GameObject& end = Box(m, "EndContent", kCenter, {0, -80}, {1000, 120}).gameObject();
    Label(end.transform(), "Line", kCenter, {0, 0}, {1000, 110},
          "Every teacher is beaten!\nYou finished the last chapter.", 44, kInk, TextAlign::Center, false);
    end.SetActive(false);

    Button& home = TextButton(m, "Home", kBottom, {-250, 50}, {380, 120}, "HOME", kHomeBlue);
    Button& next = TextButton(m, "Next", kBottom, {250, 50}, {380, 120}, "NEXT", Palette::kButtonGreen);
    Button& replay = TextButton(m, "Replay", kBottom, {250, 50}, {380, 120}, "REPLAY", Palette::kButtonGreen);
    // REPLAY has the same position and size as NEXT, so the two must not be active together or one
    // would cover the other.
    replay.gameObject().SetActive(false);

    PopupGameOver& popup = f.root->AddComponent<PopupGameOver>();
    popup.main = &m;
    popup.homeButton = &home;
    popup.nextButton = &next;
    popup.replayButton = &replay;
    popup.contentContinue = &cont;
    popup.endContent = &end;
    popup.loadingCanvas = overlay;
    // REPLAY is listed although it starts inactive, because it takes the place of NEXT when the
    // popup shows the final ending.
    Navigator(*f.root, &next).selectables = {&home, &next, &replay};
    return popup;
}

// Builds the defeat card with its two ways out, home or reviving everyone for an ad. What reviving
// means is not set here: the caller assigns the popup's reviveAll callback after this returns.
PopupFailed& BuildPopupFailed(Transform& canvas, LoadingCanvas* overlay) {
    const Vector2 size{1100, 700};
    PopupFrame f = MakePopupFrame(canvas, "PopupFailed", size, Color(0.2f, 0, 0, 0.6f), kCard);
    Transform& m = f.main->transform();
    Header(m, size.x, Color(0.55f, 0.2f, 0.25f), "DEFEATED");
    Label(m, "Line1", kCenter, {0, 40}, {1000, 80}, "Every pupil is down!", 52, kInk);
    Label(m, "Line2", kCenter, {0, -40}, {1000, 70}, "Watch an ad to get everyone back up.", 40, kSoftInk,
          TextAlign::Center, false);
    Button& home = TextButton(m, "Home", kBottom, {-250, 50}, {380, 120}, "HOME", kHomeBlue);
    Button& revive =
        TextButton(m, "ReviveAll", kBottom, {250, 50}, {380, 120}, "REVIVE ALL", Palette::kButtonGreen, 48);
    AdTag(revive);
    // The negative height places the notice below the card's bottom edge, clear of the buttons,
    // which stand 50 units above that edge.
    BuildAdsNotReadyNotice(m, kBottom, {0, -86});

    PopupFailed& popup = f.root->AddComponent<PopupFailed>();
    popup.main = &m;
    popup.homeButton = &home;
    popup.reviveAllButton = &revive;
    popup.loadingCanvas = overlay;
    // Has to follow the two button assignments above, since it works on the buttons stored in the
    // popup.
    popup.WireButtons();
    Navigator(*f.root, &revive);
    return popup;
}

PopupGetCoin& BuildPopupGetCoin(Transform& canvas) {
    const Vector2 size{1000, 660};
    PopupFrame f = MakePopupFrame(canvas, "PopupGetCoin", size, kDim, kCard);
    Transform& m = f.main->transform();
    Header(m, size.x, Color(0.95f, 0.68f, 0.15f), "FREE COINS");
    Image& coin = Panel(m, "Coin", kCenter, {-140, 20}, {170, 170}, Color(1, 1, 1));
    Show(coin, IconArt::Coin());
    coin.raycastTarget = false;
    // The amount is plain text here and again on the GET button; neither is read from the popup,
    // so a different reward means changing both.
    Label(m, "Amount", kCenter, {100, 20}, {280, 130}, "+200", 96, Color(0.85f, 0.55f, 0.1f));
    Button& get = TextButton(m, "GetCoin", kBottom, {0, 50}, {460, 120}, "GET 200", Palette::kButtonGreen);
    AdTag(get);
    Button& close = CloseCross(m);
    BuildAdsNotReadyNotice(m, kBottom, {0, -86});

    PopupGetCoin& popup = f.root->AddComponent<PopupGetCoin>();
    popup.main = &m;
    popup.getCoinButton = &get;
    popup.closeButton = &close;
    FocusNavigator& nav = Navigator(*f.root, &get);
    // The listener holds a Ref instead of a bare pointer and asks it first, so going back does
    // nothing once the popup is gone. Going back takes the same path as a click on the cross.
    nav.onBack.AddListener([p = Ref<PopupGetCoin>(&popup)] {
        if (PopupGetCoin* g = p.get()) g->OnCloseButtonClick();
    });
    return popup;
}

// Builds the settings card: three slider rows, a vibration switch, the closing cross and, if asked
// for, a home button. The rows are 110 units apart, from -230 down to -560, so another row needs a
// taller card or a tighter step.
PopupSetting& BuildPopupSetting(Transform& canvas, LoadingCanvas* overlay, bool withHome) {
    const Vector2 size{1100, 820};
    PopupFrame f = MakePopupFrame(canvas, "PopupSetting", size, kDim, kCard);
    Transform& m = f.main->transform();
    Header(m, size.x, Color(0.35f, 0.45f, 0.7f), "SETTINGS");

    // Makes one caption with its slider and returns the slider's address; the slider belongs to
    // the scene, so the pointer outlives this call. The bar starts 26 units lower than the
    // caption, at -256 for a caption at -230, which brings the 30 high bar level with the middle
    // of the 80 high text.
    auto row = [&](const char* name, const char* caption, float y) {
        Label(m, std::string(name) + "Label", kTopLeft, {80, y}, {380, 80}, caption, 48, kInk,
              TextAlign::Left);
        return &MakeSlider(m, name, kTopRight, {-90, y - 26}, {520, 30}, Palette::kButtonGreen);
    };
    Slider* sound = row("SoundSlider", "SOUND", -230);
    Slider* music = row("MusicSlider", "MUSIC", -340);
    Slider* look = row("SensitivitySlider", "LOOK SPEED", -450);

    Label(m, "VibrateLabel", kTopLeft, {80, -560}, {380, 80}, "VIBRATION", 48, kInk, TextAlign::Left);
    Image& vib = Panel(m, "Vibrate", kTopRight, {-90, -554}, {220, 92}, Color(0.85f, 0.82f, 0.78f), 46);
    // The two faces lie on top of each other and each covers the whole switch, so one of them is
    // to be active at a time. Their images let touches through to the panel beneath, which is the
    // actual button.
    Image& on = Panel(vib.transform(), "On", kCenter, {0, 0}, {220, 92}, Palette::kButtonGreen, 46);
    on.raycastTarget = false;
    Label(on.transform(), "Text", kCenter, {0, 0}, {220, 92}, "ON", 48, Palette::kTextLight);
    Image& off = Panel(vib.transform(), "Off", kCenter, {0, 0}, {220, 92}, Color(0.6f, 0.56f, 0.54f), 46);
    off.raycastTarget = false;
    Label(off.transform(), "Text", kCenter, {0, 0}, {220, 92}, "OFF", 48, Palette::kTextLight);
    off.gameObject().SetActive(false);
    Button& vibrate = MakeButton(vib);

    Button& close = CloseCross(m);
    Button* home = nullptr;
    // Without a home button the pointer stays null and is passed on like that, so PopupSetting has
    // to cope with a missing homeButton.
    if (withHome) home = &TextButton(m, "Home", kBottom, {0, 40}, {380, 110}, "HOME", kHomeBlue);

    PopupSetting& popup = f.root->AddComponent<PopupSetting>();
    popup.main = &m;
    popup.soundSlider = sound;
    popup.musicSlider = music;
    popup.sensitivitySlider = look;
    popup.vibrateButton = &vibrate;
    popup.vibrateOn = &on.gameObject();
    popup.vibrateOff = &off.gameObject();
    popup.homeButton = home;
    popup.closeButton = &close;
    popup.loadingCanvas = overlay;
    // Navigator takes a Button, but here the first control is a slider, so the component is set up
    // directly.
    FocusNavigator& nav = f.root->AddComponent<FocusNavigator>();
    nav.firstSelected = sound;
    nav.onBack.AddListener([p = Ref<PopupSetting>(&popup)] {
        if (PopupSetting* s = p.get()) s->OnCloseButtonClick();
    });
    return popup;
}
