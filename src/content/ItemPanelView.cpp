/*
 * Assembles the item panel as a tree of UI objects under the HUD canvas and wires an ActionUI
 * component to the pieces. The frame, title, row container, ad notice and tab come first, because
 * ActionUI is then given references to them. Rows are not placed here: RowTemplate describes one
 * as a prefab, RowButton makes its three alternative buttons, and ActionUI receives that prefab
 * together with the container. The HUD and the scene's SpecialItem objects have to exist
 * beforehand, since both are searched once during the build.
 */
#include "content/ItemPanelView.h"

#include <memory>
#include <vector>

#include "classroom/UIManager.h"
#include "content/ChapterHud.h"
#include "content/HudWidgets.h"
#include "content/IconArt.h"
#include "content/Palette.h"
#include "content/RowStack.h"
#include "content/UiKit.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TutorialHighlight.h"
#include "player/ActionItem.h"
#include "player/ActionUI.h"
#include "player/Player.h"
#include "player/SpecialItem.h"

using namespace UiKit;

namespace {

constexpr Vector2 kPanelSize{470, 840};
// The row's parts are laid out by hand against this width: the name ends at 80 + 214 = 294 and a
// button starts at 446 - 10 - 136 = 300, so widening either one makes them overlap.
constexpr Vector2 kRowSize{446, 72};
constexpr Vector2 kButtonSize{136, 56};
constexpr Color kRowColor{1, 1, 1, 0.1f};
constexpr Color kCoinButton{0.98f, 0.78f, 0.2f};
constexpr Color kAdsButton{0.95f, 0.45f, 0.2f};
constexpr Color kDarkText{0.3f, 0.2f, 0.05f};

// Makes one of a row's buttons, all at the same right-hand spot, so two active at once would cover
// each other. The text comes back through `label`; `textX` shifts it right to leave room for a
// picture at the button's left end.
Button& RowButton(Transform& row, const char* name, const Color& c, Text*& label, std::string_view text,
                  const Color& textColor, float textX = 0) {
    Image& face = Panel(row, name, kRight, {-10, 0}, kButtonSize, c, 22);
    label = &Label(face.transform(), "Text", kCenter, {textX, 0}, {kButtonSize.x - 20, kButtonSize.y}, text,
                   30, textColor);
    Button& b = MakeButton(face);
    face.gameObject().SetActive(false);  // the row shows one of its buttons once it knows its item
    return b;
}

// The builder captures the coin texture by value, so it can still run after this function has
// returned, and the rows share one texture.
PrefabPtr RowTemplate(TexturePtr coin) {
    return MakePrefab("ActionItem", [coin](GameObject& root) {
        auto& rt = root.AddComponent<RectTransform>();
        rt.sizeDelta(kRowSize);
        Image& bg = root.AddComponent<Image>();
        bg.color(kRowColor);
        bg.cornerRadius = 18;
        bg.raycastTarget = false;
        ActionItem& row = root.AddComponent<ActionItem>();
        // What the player sees of the item hangs under this child, while ActionItem sits on the
        // root, so the view can be hidden without deactivating the component that controls it.
        GameObject& view = GameObject::Create("View", &root.transform());
        view.AddComponent<RectTransform>().Stretch();
        row.view = &view;
        Transform& t = view.transform();

        Image& icon = Panel(t, "Icon", kLeft, {8, 0}, {62, 62}, Color(1, 1, 1));
        icon.raycastTarget = false;
        row.itemImage = &icon;
        row.itemNameText =
            &Label(t, "Name", kLeft, {80, 0}, {214, 60}, "", 26, Palette::kTextLight, TextAlign::Left);

        // One variable serves all three RowButton calls and each call overwrites it, so it has to
        // be copied into the row before the next button is made.
        Text* label = nullptr;
        row.useButton = &RowButton(t, "UseButton", Palette::kButtonGreen, label, "Use", Palette::kTextLight);
        row.useButtonText = label;
        row.useCoinButton = &RowButton(t, "CoinButton", kCoinButton, label, "0", kDarkText, 18);
        row.useCoinButtonText = label;
        Image& coinIcon =
            Panel(row.useCoinButton->transform(), "Coin", kLeft, {8, 0}, {40, 40}, Color(1, 1, 1));
        Picture(coinIcon, coin);
        row.adsButton = &RowButton(t, "AdsButton", kAdsButton, label, "FREE", Palette::kTextLight, 24);
        // `label` still means the ad button's text here; the smaller size helps "FREE" fit beside
        // the AD tag.
        label->fontSize = 26;
        row.adsButtonText = label;
        Image& tag = Panel(row.adsButton->transform(), "AdTag", kLeft, {8, 0}, {46, 30},
                           Color(0.98f, 0.85f, 0.25f), 8);
        tag.raycastTarget = false;
        Label(tag.transform(), "Text", kCenter, {0, 0}, {46, 30}, "AD", 20, kDarkText);

        TutorialHighlight& highlight = root.AddComponent<TutorialHighlight>();
        highlight.padding = 6;
        highlight.enabled(false);
        row.highlight = &highlight;
    });
}

// Takes a snapshot of the SpecialItems in the scene, those on inactive objects included. One added
// to the scene after this call is not in the list.
std::vector<Ref<SpecialItem>> SpecialItemsOf(const Scene& scene) {
    std::vector<Ref<SpecialItem>> out;
    std::vector<SpecialItem*> found;
    for (const auto& go : scene.objects()) {
        if (go->transform().parent()) continue;  // each tree once, from its root
        found.clear();
        go->GetComponentsInChildren(found, true);
        for (SpecialItem* s : found) out.emplace_back(s);
    }
    return out;
}

}  // namespace

ItemPanelView BuildItemPanel(Scene& scene, const ChapterHud& hud, Player& player) {
    ItemPanelView view;
    UIManager& ui = *hud.ui;
    Transform& canvas = ui.transform();

    Image& panel =
        Panel(canvas, "ItemPanel", kBottomLeft, ActionUI::kHiddenPos, kPanelSize, Palette::kHudPanel, 36);
    // Under the rest of the HUD: the popups and the chat bubble draw over it.
    panel.transform().SetAsFirstSibling();
    Transform& p = panel.transform();
    Label(p, "Title", kTop, {0, -14}, {400, 48}, "ITEMS", 38, Palette::kCoin);

    // The height is made for the ten kinds: ten rows of 72 and nine gaps of 4 take 756, which is
    // 840 - 84. An eleventh row, a taller row or a wider gap would run past the container.
    GameObject& rows = Box(p, "Content", kTopLeft, {12, -70}, {kRowSize.x, kPanelSize.y - 84}).gameObject();
    rows.AddComponent<RowStack>().spacing = 4;

    // Said over the title when an ad was asked for and none was there: nothing is paid for it.
    Image& notice = Panel(p, "NoAdNotice", kTop, {0, -10}, {440, 56}, Color(0.75f, 0.15f, 0.2f, 0.95f), 20);
    Label(notice.transform(), "Text", kCenter, {0, 0}, {430, 56}, "No ad available right now", 28,
          Palette::kTextLight);
    notice.gameObject().SetActive(false);

    // The tab on the panel's right edge; it stays on screen when the panel is away.
    Image& tab = Panel(p, "ActionButton", kRight, {80, 0}, {100, 150}, Palette::kThrowButton, 26);
    Image& arrow = Panel(tab.transform(), "Arrow", kCenter, {0, 0}, {64, 64}, Color(1, 1, 1));
    Picture(arrow, IconArt::Arrow());
    // Scale and rotation act about the pivot, so this makes them work around the tab's middle
    // instead of its edge.
    tab.rectTransform()->pivot(kCenter);
    Button& tabButton = MakeButton(tab);

    ActionUI& actionUI = panel.gameObject().AddComponent<ActionUI>();
    actionUI.actionItemPrefab = RowTemplate(IconArt::Coin());
    actionUI.content = &rows.transform();
    actionUI.actionButton = &tabButton;
    actionUI.player = &player;
    actionUI.specialItems = SpecialItemsOf(scene);
    actionUI.uiManager = &ui;
    actionUI.adsNotReadyNotice = &notice.gameObject();
    // Keys and pad while the panel is out: the rows' buttons and the tab; Escape or B closes it,
    // as the tab does (so not while the tutorial's dimming keeps the tab out of reach).
    FocusNavigator& nav = panel.gameObject().AddComponent<FocusNavigator>();
    // Starts disabled because the panel starts hidden; ActionUI gets the navigator below.
    nav.enabled(false);
    // The listener holds a Ref and checks it, so a back press after the tab is destroyed does
    // nothing. Pressing the button itself keeps one closing path for keys and pointer.
    nav.onBack.AddListener([tab = Ref<Button>(&tabButton)] {
        if (Button* b = tab.get(); b && FocusNavigator::Reachable(*b)) b->Press();
    });
    actionUI.navigator = &nav;
    // The ten pictures are painted once here and shared by the rows. The shared pointer keeps the
    // array alive inside the callback after this function returns.
    auto icons = std::make_shared<std::array<TexturePtr, kObjectTypeCount>>();
    for (int k = 0; k < kObjectTypeCount; ++k)
        (*icons)[static_cast<size_t>(k)] = IconArt::Item(static_cast<ObjectType>(k));
    // The picture is chosen by the item's type, not by its itemSprite name. A type outside 0 to
    // kObjectTypeCount - 1 never indexes the array; it goes to IconArt::Item, which answers with
    // the question mark.
    actionUI.showItemSprite = [icons](Image& image, const ActionItemData& item) {
        const int k = static_cast<int>(item.type);
        Picture(image,
                k >= 0 && k < kObjectTypeCount ? (*icons)[static_cast<size_t>(k)] : IconArt::Item(item.type));
    };

    // The teacher's bubble keeps out from under the panel and its tab.
    if (Transform* bubble = canvas.Find("ChatBubble"))
        if (auto* chat = bubble->gameObject().GetComponent<ChatBubbleView>()) {
            // Both rectangles are listed because the tab sticks out beyond the panel's own.
            chat->keepClearOf.push_back(panel.rectTransform());
            chat->keepClearOf.push_back(tab.rectTransform());
        }

    view.panel = &actionUI;
    view.actionButton = &tabButton;
    return view;
}
