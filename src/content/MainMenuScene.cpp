/*
 * Lays out the main menu on one canvas and connects its controls to the MainMenu component, which
 * handles what they do. The chapter cards are made in a loop that stores each button straight into
 * its MainMenu field. The loading overlay is built before the settings popup because both the menu
 * and the popup take a pointer to it. Keyboard and pad focus is set up last, when the buttons it
 * lists exist.
 */
#include "content/MainMenuScene.h"

#include <string>

#include "ads/AdKeepClear.h"
#include "ads/NativeAdsItem.h"
#include "content/Advertising.h"
#include "content/BootScene.h"
#include "content/ChapterArt.h"
#include "content/IconArt.h"
#include "content/LoadingOverlay.h"
#include "content/Palette.h"
#include "content/Popups.h"
#include "content/ScreenCanvas.h"
#include "content/SettingButton.h"
#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LoadingCanvas.h"
#include "screens/MainMenu.h"
#include "screens/PopupSetting.h"

using namespace UiKit;

namespace {
constexpr float kCardW = 360, kCardH = 480, kCardGap = 36;
// Heights are measured from the screen's centre, upwards: the cards' top edge is at -70 + 480 / 2
// = 170. The native ad is placed from it, so moving the cards moves the ad too.
constexpr float kCardsY = -70, kCardsTop = kCardsY + kCardH / 2, kNativeH = 96;
constexpr const char* kChapterNames[4] = {"THE FIRST LESSON", "MONKEY BUSINESS", "SCIENCE CLASS",
                                          "FINAL EXAM"};

Button& ChapterCard(Transform& canvas, int chapter) {
    // Centres the four cards around x = 0 with a step of 360 + 36 = 396: chapters 1 to 4 land at
    // -594, -198, 198 and 594. A fifth card would need a new midpoint in place of 2.5, and a fifth
    // name.
    const float x = (static_cast<float>(chapter) - 2.5f) * (kCardW + kCardGap);
    Image& card = Panel(canvas, "Chapter" + std::to_string(chapter), kCenter, {x, kCardsY}, {kCardW, kCardH},
                        Color(1, 0.98f, 0.94f), 36);
    Transform& c = card.transform();
    Image& pic =
        Panel(c, "Picture", kTop, {0, -20},
              {kCardW - 40, (kCardW - 40) * ChapterArt::kHeight / ChapterArt::kWidth}, Color(1, 1, 1), 20);
    Show(pic, ChapterArt::Picture(chapter));
    pic.raycastTarget = false;
    Label(c, "Number", kBottom, {0, 160}, {kCardW - 20, 70}, "CHAPTER " + std::to_string(chapter), 50,
          Color(0.3f, 0.22f, 0.18f));
    Label(c, "Name", kBottom, {0, 112}, {kCardW - 20, 50}, kChapterNames[chapter - 1], 32,
          Color(0.55f, 0.4f, 0.32f), TextAlign::Center, false);
    Image& play = Panel(c, "Play", kBottom, {0, 24}, {200, 76}, Palette::kButtonGreen, 38);
    // The green plate only looks like a button. It lets the pointer through to the card, which
    // carries the real Button, so a press anywhere on the card counts.
    play.raycastTarget = false;
    Label(play.transform(), "Text", kCenter, {0, 0}, {200, 76}, "PLAY", 44, Palette::kTextLight);
    return MakeButton(card);
}
}  // namespace

void MainMenuScene::Build(Scene& scene) {
    GameObject& canvasGo = BuildScreenCanvas(scene, Color(0.2f, 0.3f, 0.5f), Color(0.36f, 0.62f, 0.9f),
                                             Color(0.2f, 0.36f, 0.7f));
    Transform& canvas = canvasGo.transform();
    Panel(canvas, "Floor", kBottom, {0, 0}, {4000, 130}, Color(0.78f, 0.57f, 0.37f, 0.9f)).raycastTarget =
        false;
    Text& title = ShadowedLabel(canvas, "Title", kTop, {0, -120}, {1400, 140}, BootScene::kTitle, 110, Palette::kTextLight);

    MainMenu& menu = canvasGo.AddComponent<MainMenu>();
    Button* first = nullptr;
    // Pointers to the menu's own fields, in chapter order, so the loop fills them directly; slot n
    // - 1 belongs to chapter n.
    Ref<Button>* slots[4] = {&menu.chapter1Button, &menu.chapter2Button, &menu.chapter3Button,
                             &menu.chapter4Button};
    for (int n = 1; n <= 4; ++n) {
        Button& b = ChapterCard(canvas, n);
        *slots[n - 1] = &b;
        if (!first) first = &b;
    }

    // Coins and settings, top right; the settings button is the one a thumb finds.
    menu.settingButton = &BuildSettingButton(canvas);
    Image& coins = Panel(canvas, "CoinPanel", kTopRight, {-165, -38}, {300, 96}, Palette::kHudPanel, 48);
    Image& coin = Panel(coins.transform(), "Coin", kLeft, {10, 0}, {78, 78}, Color(1, 1, 1));
    Show(coin, IconArt::Coin());
    coin.raycastTarget = false;
    menu.moneyCountText = &Label(coins.transform(), "Money", kLeft, {100, 0}, {190, 70}, "0", 46,
                                 Palette::kTextLight, TextAlign::Left);

    // A native ad in the strip between the title and the cards: the only free band on every screen
    // shape (on 21:9 the bottom banner takes all of the room under the cards).
    NativeAdsItem& native =
        BuildNativeAdView(canvas, 0, kCenter, {0, kCardsTop + 10 + kNativeH / 2}, {1100, kNativeH});
    AdKeepClear& keepClear = canvasGo.AddComponent<AdKeepClear>();
    keepClear.view = &native.gameObject();
    // The title bounds the strip from above and a card from below. The four cards share one height
    // and one top edge, so the second stands for the whole row.
    keepClear.avoid = {title.rectTransform(), menu.chapter2Button->gameObject().GetComponent<RectTransform>()};

    LoadingCanvas& overlay = BuildLoadingOverlay(scene, "Take your seat, the lesson starts...");
    menu.transition = &overlay;
    PopupSetting& setting = BuildPopupSetting(canvas, &overlay, false);
    menu.popupSetting = &setting;

    // Keys and pad: Escape or B opens the settings.
    FocusNavigator& nav = canvasGo.AddComponent<FocusNavigator>();
    // Focus starts on chapter 1, the first card the loop made.
    nav.firstSelected = first;
    nav.selectables = {menu.chapter1Button, menu.chapter2Button, menu.chapter3Button, menu.chapter4Button,
                       menu.settingButton};
    // Goes through the same handler as the settings button; the Ref makes it a no-op once the menu
    // is gone.
    nav.onBack.AddListener([m = Ref<MainMenu>(&menu)] {
        if (MainMenu* mm = m.get()) mm->OnSettingButtonClick();
    });
}
