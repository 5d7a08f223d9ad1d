/*
 * Builds the tutorial's canvas and pages and connects them to the Tutorial that runs it. The
 * overlay, the three markers and the pages popup are made first, then handed to the Tutorial as
 * pointers. The popup comes before the rest of the tutorial: when its pages are done, onFinished
 * calls StartShowTutorial. The overlay and the popup start inactive and the markers disabled, so
 * building the tree shows nothing by itself.
 */
#include "content/TutorialView.h"

#include <iterator>
#include <string>

#include "classroom/Tutorial.h"
#include "content/ChapterHud.h"
#include "content/IconArt.h"
#include "content/ItemPanelView.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/PopupTutorial.h"

using namespace UiKit;

namespace {

constexpr Color kCard{0.98f, 0.96f, 0.9f};
constexpr Color kInkText{0.3f, 0.22f, 0.18f};
constexpr Color kBodyText{0.38f, 0.32f, 0.3f};

struct Page {
    const char* title;
    const char* body;
    ObjectType picture;
};

constexpr Page kPages[] = {
    {"WELCOME TO CLASS!",
     "While the teacher writes on the board with her back to the class, prank her from your seat. "
     "Every hit makes her angrier: at 200 the lesson is over and the real fight begins.",
     ObjectType::PaperBall},
    {"PICK A PRANK",
     "Open the item panel with the arrow on the left. Paper balls are free; buy the other pranks "
     "with the coins your hits earn, then tap Use to take one in your hand.",
     ObjectType::WaterBall},
    {"AIM AND THROW",
     "Drag to aim: green dots mean the throw lands on her. Tap THROW while her back is turned. "
     "If she sees you throw, she comes for you with her ruler!",
     ObjectType::Eraser},
};

// Only the component is disabled and its object stays active, so enabling the component is enough
// to bring the marker back. The target may be null.
TutorialHighlight& Marker(Transform& parent, const char* name, RectTransform* target, float padding) {
    GameObject& go = GameObject::Create(name, &parent);
    go.AddComponent<RectTransform>();
    TutorialHighlight& marker = go.AddComponent<TutorialHighlight>();
    marker.target = target;
    marker.padding = padding;
    marker.enabled(false);
    return marker;
}

}  // namespace

Tutorial& BuildTutorial(Scene& scene, const ChapterHud& hud, const ItemPanelView& items) {
    // Over the HUD, under the loading overlay.
    GameObject& canvasGo = scene.CreateGameObject("TutorialCanvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>().sortingOrder = 50;
    Transform& canvas = canvasGo.transform();

    GameObject& dim = GameObject::Create("TutFadeImage", &canvas);
    dim.AddComponent<RectTransform>().Stretch();
    TutorialOverlay& overlay = dim.AddComponent<TutorialOverlay>();
    dim.SetActive(false);

    // A missing button gives a null target instead of a crash here. The open and close markers
    // share the tab, since the same button does both.
    RectTransform* tab =
        items.actionButton ? items.actionButton->gameObject().GetComponent<RectTransform>() : nullptr;
    RectTransform* thrower =
        hud.throwButton ? hud.throwButton->gameObject().GetComponent<RectTransform>() : nullptr;
    TutorialHighlight& open = Marker(canvas, "ActionHighlight", tab, 10);
    TutorialHighlight& close = Marker(canvas, "CloseHighlight", tab, 10);
    TutorialHighlight& throwMarker = Marker(canvas, "ThrowItemHighlight", thrower, 6);

    // ---- The pages.
    GameObject& root = GameObject::Create("PopupTutorial", &canvas);
    root.AddComponent<RectTransform>().Stretch();
    {
        GameObject& shade = GameObject::Create("Dim", &root.transform());
        shade.AddComponent<RectTransform>().Stretch();
        shade.AddComponent<Image>().color(Color(0, 0, 0, 0.6f));
    }
    Image& main = Panel(root.transform(), "Main", kCenter, {0, 0}, {1120, 680}, kCard, 56);
    Transform& m = main.transform();
    // One header serves all the pages, and each page lays its own title over it. The header spans
    // 24 to 154 below the card's top and the title 40 to 140, so the title sits centred in it to
    // within a unit.
    Panel(m, "Header", kTop, {0, -24}, {1060, 130}, Palette::kButtonGreen, 40).raycastTarget = false;
    PopupTutorial& popup = root.AddComponent<PopupTutorial>();
    int index = 0;
    const int count = static_cast<int>(std::size(kPages));
    for (const Page& page : kPages) {
        // The page box has the same size and centre as the card, so positions inside a page can be
        // read as positions on the card. The index goes up right here: the first object is named
        // Page0, while its number below reads "1 / 3".
        GameObject& go = Box(m, "Page" + std::to_string(index++), kCenter, {0, 0}, {1120, 680}).gameObject();
        Transform& pt = go.transform();
        Label(pt, "Title", kTop, {0, -40}, {1000, 100}, page.title, 72, Palette::kTextLight);
        Image& picture = Panel(pt, "Picture", kLeft, {70, 10}, {220, 220}, Color(1, 1, 1));
        Picture(picture, IconArt::Item(page.picture));
        Text& body =
            Label(pt, "Text", kLeft, {330, 10}, {720, 300}, page.body, 40, kBodyText, TextAlign::Left, false);
        body.wrap = true;
        Label(pt, "Number", kBottomLeft, {60, 60}, {300, 50},
              std::to_string(index) + " / " + std::to_string(count), 34, kInkText, TextAlign::Left, false);
        // Pages start hidden and are listed in the order of kPages, which is the order a reader
        // gets them in; a new entry in that array needs no other change, as the count follows its
        // size.
        go.SetActive(false);
        popup.tutorial.emplace_back(&go);
    }
    Image& next = Panel(m, "Next", kBottom, {0, 40}, {360, 110}, Palette::kThrowButton, 40);
    Label(next.transform(), "Text", kCenter, {0, 0}, {360, 110}, "NEXT", 54, Palette::kTextLight);
    popup.main = &m;
    popup.nextButton = &MakeButton(next);
    // Enter or A turns the page; the pages have nothing to back out to, so Escape does nothing
    // here rather than open the settings under them.
    root.AddComponent<FocusNavigator>().firstSelected = popup.nextButton;
    // Switched off only after the whole tree under it has been built and wired.
    root.SetActive(false);

    GameObject& tutorialGo = scene.CreateGameObject("Tutorial");
    Tutorial& tutorial = tutorialGo.AddComponent<Tutorial>();
    tutorial.actionHighlight = &open;
    tutorial.closeHighlight = &close;
    tutorial.throwItemHighlight = &throwMarker;
    tutorial.tutFadeImage = &overlay;
    tutorial.popupTutorial = &popup;
    // The listener keeps a Ref and checks it on each call, so that a Tutorial destroyed before the
    // popup finishes is skipped and not called through a dangling pointer.
    popup.onFinished.AddListener([t = Ref<Tutorial>(&tutorial)] {
        if (Tutorial* live = t.get()) live->StartShowTutorial();
    });
    return tutorial;
}
