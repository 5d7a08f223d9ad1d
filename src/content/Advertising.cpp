/*
 * Builds the whole advertising side of the game in code: the ad canvases, the house network that
 * fills them, an optional VAST backend, and the manager that ties them together. BuildAdvertising
 * puts it all in the persistent scene, calling one builder per canvas and storing each result in
 * the network. BuildNativeAdView is separate and places one native ad inside a parent of the
 * caller's choice. Both work between BeginBuild and EndBuild, so components wake only after their
 * fields are set. Pictures everywhere pass through ShowPicture.
 */
#include "content/Advertising.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdBuildSettings.h"
#include "ads/AdPictures.h"
#include "ads/AttributionManager.h"
#include "ads/BannerMrec.h"
#include "ads/ConfigRemote.h"
#include "ads/ConsentForm.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdScreen.h"
#include "ads/HouseBannerSlot.h"
#include "ads/ManagerAds.h"
#include "ads/NativeAdsItem.h"
#include "ads/NativeBanner.h"
#include "ads/NativeCollap.h"
#include "ads/NativeInterstitial.h"
#include "ads/VastAdNetwork.h"
#include "content/AdArt.h"
#include "content/AssetPaths.h"
#include "content/HudWidgets.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/BasePanel.h"

namespace {

using UiKit::kTopLeft;
using UiKit::kTopRight;
using UiKit::kTop;
using UiKit::kCenter;
using UiKit::kLeft;
using UiKit::kRight;
using UiKit::kBottom;
using UiKit::kBottomLeft;
using UiKit::kBottomRight;
using UiKit::Box;
using UiKit::Panel;
using UiKit::Label;
using UiKit::MakeButton;

constexpr Color kInk{0.2f, 0.16f, 0.14f};
constexpr Color kBadge{0.98f, 0.78f, 0.15f};

// Canvases are roots of their own in the persistent scene, drawn over every scene's.
GameObject& MakeCanvas(Transform&, const char* name, int order) {
    GameObject& go = Engine::Get().persistentScene().CreateGameObject(name);
    go.AddComponent<RectTransform>();
    // The orders must keep their ranking: banner 800, medium rectangle 850, touch cover 890,
    // full-screen ad 900, consent form 950. The form thus lies over any ad, and the cover under
    // the ad it belongs to.
    go.AddComponent<Canvas>().sortingOrder = order;
    return go;
}

// The small yellow "Ad" mark every ad view carries.
void AdBadge(Transform& parent, Vector2 anchor, Vector2 pos, float scale = 1) {
    Image& badge = Panel(parent, "AdBadge", anchor, pos, {64 * scale, 38 * scale}, kBadge, 8 * scale);
    // The mark must not catch touches itself; it lies on top of areas that do.
    badge.raycastTarget = false;
    Label(badge.transform(), "Text", kCenter, {0, 0}, {64 * scale, 38 * scale}, "Ad", 28 * scale, kInk);
}

void ShowPicture(Image& image, const std::string& name, bool icon) {
    // One Image shows many ads in turn, so its ImageTexture is added the first time and reused
    // after that.
    ImageTexture* t = image.gameObject().GetComponent<ImageTexture>();
    if (!t) t = &image.gameObject().AddComponent<ImageTexture>();
    // A picture delivered with the ad wins over the drawn one. Only the drawn fallback knows two
    // formats; a delivered picture is used as it is, whatever the icon flag says.
    if (TexturePtr picture = AdPictures::Find(name))
        t->texture = std::move(picture);  // a picture that came with the ad
    else
        t->texture = icon ? AdArt::Icon(name) : AdArt::Picture(name);
    t->Apply();
}

auto PictureShower(bool icon) {
    // For views whose only picture is an icon. Views with both an icon and a wide picture tell
    // them apart by object name instead.
    return [icon](Image& image, const std::string& name) { ShowPicture(image, name, icon); };
}

// Full-screen player: the card, its countdown, the close button top right.
HouseAdScreen& BuildFullScreen(Transform& ads) {
    GameObject& canvas = MakeCanvas(ads, "AdFullScreen", 900);
    HouseAdScreen& player = canvas.AddComponent<HouseAdScreen>();
    GameObject& root = GameObject::Create("Root", &canvas.transform());
    root.AddComponent<RectTransform>().Stretch();
    Image& dim = root.AddComponent<Image>();
    dim.color(Color(0.04f, 0.05f, 0.1f, 0.97f));  // also swallows touches meant for the game
    Transform& r = root.transform();
    Image& card = Panel(r, "Card", kCenter, {0, -10}, {1560, 880}, Color(0.99f, 0.97f, 0.92f), 40);
    Transform& c = card.transform();
    // The picture takes 40 to 940 of the card's 1560 units. The right-hand texts are 560 wide with
    // a margin of 40, so they begin at 960, and the icon's offset of -440 puts its left edge on
    // that same line.
    Image& picture = Panel(c, "Picture", kTopLeft, {40, -40}, {900, 600}, Color(1, 1, 1), 24);
    picture.raycastTarget = false;
    AdBadge(picture.transform(), kTopLeft, {16, -16}, 1.4f);
    player.kindLabel = &Label(c, "Kind", kTopRight, {-40, -44}, {560, 44}, "ADVERTISEMENT", 30,
                              Color(0.5f, 0.45f, 0.4f), TextAlign::Right, false);
    Image& icon = Panel(c, "Icon", kTopRight, {-440, -110}, {160, 160}, Color(1, 1, 1), 28);
    icon.raycastTarget = false;
    Text& headline = Label(c, "Headline", kTopRight, {-40, -300}, {560, 150}, "", 52, kInk, TextAlign::Left);
    headline.wrap = true;
    Text& body = Label(c, "Body", kTopRight, {-40, -460}, {560, 200}, "", 36, Color(0.4f, 0.34f, 0.3f),
                       TextAlign::Left, false);
    body.wrap = true;
    Image& cta = Panel(c, "CallToAction", kBottomRight, {-40, 50}, {560, 130}, Palette::kButtonGreen, 40);
    player.ctaText =
        &Label(cta.transform(), "Text", kCenter, {0, 0}, {560, 130}, "PLAY", 56, Palette::kTextLight);
    player.ctaButton = &MakeButton(cta);
    player.countdown = &Label(c, "Countdown", kBottomLeft, {40, 70}, {900, 90}, "", 48,
                              Color(0.75f, 0.2f, 0.2f), TextAlign::Left);
    Image& close = Panel(r, "Close", kTopRight, {-40, -40}, {110, 110}, Color(0.15f, 0.15f, 0.2f, 0.9f), 55);
    Label(close.transform(), "X", kCenter, {0, 0}, {110, 110}, "X", 56, Palette::kTextLight);
    player.closeButton = &MakeButton(close);
    // The component sits on the canvas and the visible part on this child, so the player can
    // switch the ad off without switching itself off.
    player.root = &root;
    player.headline = &headline;
    player.body = &body;
    player.picture = &picture;
    player.icon = &icon;
    player.showPicture = [](Image& image, const std::string& name) {
        // The object name decides the format: the Image created as "Icon" gets square art, any
        // other the wide picture. Renaming that object changes what it shows.
        ShowPicture(image, name, image.gameObject().name() == "Icon");
    };
    return player;
}

// The card of the popup open now, at its full size (it may still be popping in).
bool OpenPopupCard(Rect& card) {
    static std::vector<BasePanel*> panels;  // kept: looked up on each show of the medium rectangle
    // clear() keeps the memory for the next lookup and drops the pointers of the last one, which
    // may be gone by now.
    panels.clear();
    // Asked from the popup's own OnEnable, while its activation is still spreading down.
    Engine::Get().FindObjectsOfType(panels, true);
    for (BasePanel* panel : panels) {
        Transform* main = panel->main.get();
        const Transform* parent = panel->transform().parent();
        // Asks for the popup's own switch and for its parent's state separately, because the
        // popup's combined state may not be settled while it is being activated. A popup without a
        // parent needs only its own switches on.
        if (!main || !panel->gameObject().activeSelf() || !main->gameObject().activeSelf() ||
            (parent && !parent->gameObject().activeInHierarchy()))
            continue;
        const RectTransform* rt = main->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->GetScreenRect();
        // Undoes the pop-in scale around the card's centre. A card measured 500 wide at scale 0.5
        // is reported as 1000 wide with the same centre. At 0.01 or less the division would blow
        // up, so the measured size is taken as it stands. The x scale serves both axes.
        const float s = main->localScale().x > 0.01f ? main->localScale().x : 1.f;
        const glm::vec2 c = r.center();
        card = {c.x - r.w / s * 0.5f, c.y - r.h / s * 0.5f, r.w / s, r.h / s};
        // The first popup that passes wins. If none does, card is left untouched, so callers must
        // look at the result first.
        return true;
    }
    return false;
}

// The banner along the bottom edge, as wide as the screen.
HouseBannerSlot& BuildBottomBanner(Transform& ads) {
    GameObject& canvas = MakeCanvas(ads, "AdBanner", 800);
    HouseBannerSlot& slot = canvas.AddComponent<HouseBannerSlot>();
    GameObject& root = GameObject::Create("Root", &canvas.transform());
    auto& rt = root.AddComponent<RectTransform>();
    // Anchored to both bottom corners: the width follows the screen, and the offsets fix the
    // height at 130.
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 0});
    rt.pivot({0.5f, 0});
    rt.offsetMin({0, 0});
    rt.offsetMax({0, 130});
    Image& bg = root.AddComponent<Image>();
    bg.color(Color(1, 1, 1, 0.97f));
    Transform& r = root.transform();
    Image& icon = Panel(r, "Icon", kLeft, {20, 0}, {104, 104}, Color(1, 1, 1), 16);
    icon.raycastTarget = false;
    // Fits between icon and headline: the icon ends at 124, the badge runs from 136 to about 187,
    // and the headline starts at 200.
    AdBadge(r, kTopLeft, {136, -10}, 0.8f);
    slot.headline = &Label(r, "Headline", kLeft, {200, 22}, {1100, 56}, "", 40, kInk, TextAlign::Left);
    slot.body = &Label(r, "Body", kLeft, {140, -30}, {1200, 46}, "", 30, Color(0.4f, 0.34f, 0.3f),
                       TextAlign::Left, false);
    Image& cta = Panel(r, "CallToAction", kRight, {-24, 0}, {300, 92}, Palette::kButtonGreen, 30);
    slot.ctaText =
        &Label(cta.transform(), "Text", kCenter, {0, 0}, {300, 92}, "PLAY", 40, Palette::kTextLight);
    // The button is on the background, so the strip itself is the click area and the green box is
    // its label.
    slot.button = &MakeButton(bg);
    slot.root = &root;
    slot.icon = &icon;
    slot.showPicture = PictureShower(true);
    slot.findCard = OpenPopupCard;
    // Only the banner sets this rule; the medium rectangle keeps the slot's default, though both
    // look for the card with the same function.
    slot.cardRule = HouseBannerSlot::CardRule::GiveWay;
    return slot;
}

// The medium rectangle (300 x 250 at twice the density), right of the middle, inside popups.
HouseBannerSlot& BuildMrec(Transform& ads) {
    GameObject& canvas = MakeCanvas(ads, "AdMrec", 850);
    HouseBannerSlot& slot = canvas.AddComponent<HouseBannerSlot>();
    Image& box = Panel(canvas.transform(), "Root", kRight, {-90, 50}, {600, 500}, Color(1, 1, 1, 0.98f), 20);
    Transform& r = box.transform();
    Image& icon = Panel(r, "Icon", kTop, {0, -30}, {240, 240}, Color(1, 1, 1), 20);
    icon.raycastTarget = false;
    AdBadge(r, kTopLeft, {14, -14});
    // The column is tight: the icon ends 270 below the top, the headline takes 280 to 380, and the
    // green box starts at 392. There is no body text, so slot.body stays unset here.
    slot.headline = &Label(r, "Headline", kTop, {0, -280}, {560, 100}, "", 38, kInk);
    slot.headline->wrap = true;
    Image& cta = Panel(r, "CallToAction", kBottom, {0, 24}, {360, 84}, Palette::kButtonGreen, 30);
    slot.ctaText =
        &Label(cta.transform(), "Text", kCenter, {0, 0}, {360, 84}, "PLAY", 38, Palette::kTextLight);
    slot.button = &MakeButton(box);
    slot.root = &box.gameObject();
    slot.icon = &icon;
    slot.showPicture = PictureShower(true);
    slot.findCard = OpenPopupCard;
    return slot;
}

// Builds both pages of the form under one root: the short one with three answers and the list with
// a toggle per purpose. They have the same size and place, and the list is created later, so it
// covers the first page while it is shown. Switching between them is left to ConsentForm.
ConsentForm& BuildConsentForm(Transform& ads) {
    GameObject& canvas = MakeCanvas(ads, "ConsentForm", 950);
    ConsentForm& form = canvas.AddComponent<ConsentForm>();
    GameObject& root = GameObject::Create("Root", &canvas.transform());
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Image>().color(Color(0, 0, 0, 0.7f));
    Image& main =
        Panel(root.transform(), "Main", kCenter, {0, 0}, {1400, 940}, Color(0.99f, 0.98f, 0.95f), 44);
    Transform& m = main.transform();
    Label(m, "Title", kTop, {0, -36}, {1300, 80}, "Your privacy", 64, kInk);
    Text& info = Label(
        m, "Info", kTop, {0, -130}, {1240, 150},
        "Prank Class and its ad partners would like to store information on this device and use "
        "it to show ads that fit you and to measure them. Free play stays the same whatever you choose.",
        34, Color(0.35f, 0.3f, 0.28f), TextAlign::Center, false);
    info.wrap = true;
    // Rows are 56 apart, from -300 to -468, which puts the next line at -524. The first four
    // purposes are spelled out here.
    for (int i = 0; i < 4; ++i)
        Label(m, "Purpose" + std::to_string(i + 1), kTopLeft, {110, -300 - 56.f * i}, {1200, 50},
              std::string("- ") + ConsentForm::kPurposeTexts[static_cast<size_t>(i)], 32, kInk,
              TextAlign::Left, false);
    // The count is plain text: four rows above and six more make ten. It has to be changed by hand
    // if kPurposeTexts grows or shrinks.
    Label(m, "More", kTopLeft, {110, -524}, {1200, 50}, "- and six more: see Manage", 32,
          Color(0.5f, 0.45f, 0.4f), TextAlign::Left, false);
    auto button = [&](const char* name, const char* text, Vector2 pos, const Color& col) -> Button& {
        Image& b = Panel(m, name, kBottom, pos, {400, 120}, col, 40);
        Label(b.transform(), "Text", kCenter, {0, 0}, {400, 120}, text, 44, Palette::kTextLight);
        return MakeButton(b);
    };
    // With a width of 400 and centres 440 apart, the three buttons leave gaps of 40 and take 1280
    // of the panel's 1400.
    form.rejectAllButton = &button("RejectAll", "REJECT ALL", {-440, 50}, Color(0.45f, 0.45f, 0.5f));
    form.manageButton = &button("Manage", "MANAGE", {0, 50}, Color(0.3f, 0.5f, 0.8f));
    form.acceptAllButton = &button("AcceptAll", "ACCEPT ALL", {440, 50}, Palette::kButtonGreen);

    Image& manage =
        Panel(root.transform(), "ManagePanel", kCenter, {0, 0}, {1400, 940}, Color(0.97f, 0.97f, 1), 44);
    Transform& mp = manage.transform();
    Label(mp, "Title", kTop, {0, -30}, {1300, 70}, "Choose purpose by purpose", 52, kInk);
    for (size_t i = 0; i < ConsentForm::kPurposeTexts.size(); ++i) {
        // Ten rows end at 746 below the top (120 + 9 x 64 + 50), and the save button begins at
        // 790. An eleventh row would run into it.
        const float y = -120 - 64.f * static_cast<float>(i);
        Image& box = Panel(mp, "Toggle" + std::to_string(i + 1), kTopLeft, {90, y}, {50, 50},
                           Color(0.8f, 0.8f, 0.85f), 10);
        Image& mark = Panel(box.transform(), "Check", kCenter, {0, 0}, {32, 32}, Palette::kButtonGreen, 6);
        // The tick lies over the box, so it lets touches through to the Toggle there.
        mark.raycastTarget = false;
        Toggle& t = box.gameObject().AddComponent<Toggle>();
        t.targetGraphic = &box;
        t.graphic = &mark;
        // The toggle's index is the purpose's index in kPurposeTexts; both the label and the
        // stored answer rest on that order.
        form.purposeToggles[i] = &t;
        Label(mp, "Text" + std::to_string(i + 1), kTopLeft, {170, y}, {1100, 50},
              ConsentForm::kPurposeTexts[i], 32, kInk, TextAlign::Left, false);
    }
    Image& save = Panel(mp, "Save", kBottom, {0, 40}, {400, 110}, Palette::kButtonGreen, 40);
    Label(save.transform(), "Text", kCenter, {0, 0}, {400, 110}, "SAVE", 44, Palette::kTextLight);
    form.saveButton = &MakeButton(save);
    form.root = &root;
    form.managePanel = &manage.gameObject();
    return form;
}

}  // namespace

// Builds one native ad view under the parent and returns its component, which lives on the new
// frame object. The layout is worked out from size, which should be well over 56 high and wide
// enough for the picture, the texts and the button side by side.
NativeAdsItem& BuildNativeAdView(Transform& parent, int id, Vector2 anchor, Vector2 position, Vector2 size) {
    // The view asks the pool for its ad when enabled, so it wakes only once wired.
    Engine::Get().BeginBuild();
    Image& frame =
        Panel(parent, "NativeAd" + std::to_string(id), anchor, position, size, Color(1, 1, 1, 0.98f), 24);
    NativeAdsItem& item = frame.gameObject().AddComponent<NativeAdsItem>();
    item.nativeAdsItemId = id;
    Transform& f = frame.transform();
    Label(f, "Waiting", kCenter, {0, 0}, size, "Ad loading...", 30, Color(0.6f, 0.6f, 0.6f),
          TextAlign::Center, false);
    GameObject& loaded = GameObject::Create("Loaded", &f);
    loaded.AddComponent<RectTransform>().Stretch();
    // Opaque and created after the "Ad loading..." label, so it hides that text as soon as it is
    // switched on.
    loaded.AddComponent<Image>().color(Color(1, 1, 1, 1));
    loaded.GetComponent<Image>()->cornerRadius = 24;
    Transform& l = loaded.transform();
    // Picture, icon and texts from the left; the call to action on the right.
    const float h = size.y;
    // The picture keeps the 3:2 shape of AdArt's wide pictures. A frame 124 high gives 150 x 100,
    // and the texts then start at 174.
    Image& picture = Panel(l, "Picture", kLeft, {12, 0}, {(h - 24) * 1.5f, h - 24}, Color(1, 1, 1), 16);
    picture.raycastTarget = false;
    // The button takes 28 percent of the width, at most 280. For a frame of 900 x 124 that is 252,
    // which leaves 900 - 174 - 252 - 40 = 434 for the texts.
    const float ctaW = std::min(280.f, size.x * 0.28f);
    const float textX = 24 + (h - 24) * 1.5f;
    const float icon = std::min(64.f, h * 0.45f);
    const float textW = size.x - textX - ctaW - 40;
    Image& iconImage = Panel(l, "Icon", kTopLeft, {textX, -12}, {icon, icon}, Color(1, 1, 1), 12);
    iconImage.raycastTarget = false;
    AdBadge(l, kTopRight, {-12, -10}, 0.8f);
    // Starts behind the icon and is narrower by the same amount, so both stay inside the text
    // column.
    item.headingText = &Label(l, "Headline", kTopLeft, {textX + icon + 12, -10},
                              {textW - icon - 12, icon + 8}, "", 28, kInk, TextAlign::Left);
    item.headingText->wrap = true;
    item.linkWebText = &Label(l, "Advertiser", kBottomLeft, {textX, 10}, {textW, 34}, "", 24,
                              Color(0.45f, 0.4f, 0.35f), TextAlign::Left, false);
    Image& cta = Panel(l, "Download", kBottomRight, {-12, 12}, {ctaW, std::min(70.f, h - 56)},
                       Palette::kButtonGreen, 24);
    item.callToActionText = &Label(cta.transform(), "Text", kCenter, {0, 0}, {ctaW, std::min(70.f, h - 56)},
                                   "", 30, Palette::kTextLight);
    MakeButton(cta);
    // The item gets the button's object, not the Button component made just above.
    item.downloadButton = &cta.gameObject();
    item.adsIcon = &iconImage;
    item.adImage = &picture;
    item.adsLoaded = &loaded;
    item.showPicture = [](Image& image, const std::string& name) {
        ShowPicture(image, name, image.gameObject().name() == "Icon");
    };
    // Must be off before EndBuild: waking the item asks for an ad, and until one has come only the
    // waiting text should show.
    loaded.SetActive(false);
    Engine::Get().EndBuild(frame.gameObject());
    return item;
}

// Creates the advertising objects once for the whole run of the game and returns pointers to the
// main ones. The order matters: settings first, then the house network with its screens, then the
// backend choice, and the manager last, since it points at all of them.
Advertising BuildAdvertising(const AdvertisingSetup& setup) {
    Engine& engine = Engine::Get();
    // An empty path in the setup means the file shipped with the assets; the creatives below
    // follow the same rule.
    const AdBuildSettings build = AdBuildSettings::Load(
        setup.settingsFile.empty() ? AssetPaths::File("ads/settings.json") : setup.settingsFile);
    // Holds back the waking of everything created below until EndBuild, so no component starts
    // with half its fields set.
    engine.BeginBuild();
    GameObject& root = engine.persistentScene().CreateGameObject("Ads");
    Transform& t = root.transform();

    GameObject& netGo = GameObject::Create("HouseAdNetwork", &t);
    HouseAdNetwork& network = netGo.AddComponent<HouseAdNetwork>();
    network.settings.Parse(setup.houseSettings);
    network.creatives = LoadHouseCreatives(
        setup.creativesFile.empty() ? AssetPaths::File("ads/creatives.json") : setup.creativesFile);
    network.metrics = {setup.screenWidth, setup.screenHeight, 160};
    network.seed = setup.seed;
    network.screenPlayer = &BuildFullScreen(t);
    network.bottomBanner = &BuildBottomBanner(t);
    network.mrecSlot = &BuildMrec(t);
    network.consentForm = &BuildConsentForm(t);
    // Comes after the screens, the slots and the consent form have been handed to the network.
    network.InstallNativeLibrary();

    // Stays null without a tag address, and also in a build without the VAST backend, where an
    // address only leads to a warning. The house network then does the mediation.
    VastAdNetwork* vast = nullptr;
    if (!setup.vastUrl.empty()) {
#if ENGINE_HAS_VAST
        vast = &GameObject::Create("VastAdNetwork", &t).AddComponent<VastAdNetwork>();
        vast->tagUrl = setup.vastUrl;
        // The VAST backend gets the house network too, so it works beside it and does not replace
        // it.
        vast->house = &network;
#else
        Log::Warning("The VAST ad backend is not in this build; the house network serves every ad");
#endif
    }

    ManagerAds& ads = root.AddComponent<ManagerAds>();
    // The cast gives both branches a common type; the two network classes are unrelated pointer
    // types to the conditional operator.
    ads.mediation = vast ? static_cast<MediationSdk*>(vast) : &network;
    // Always the house network, even when VAST does the mediation.
    ads.network = &network;
    ads.SDK_KEY = build.sdkKey;
    ads.interstitialAdUnitId = build.interstitialAdUnitId;
    ads.rewardedAdsAdUnitId = build.rewardedAdsAdUnitId;
    ads.bannerAdUnitId = build.bannerAdUnitId;
    ads.colorBanner = build.colorBanner;
    ads._adUnitId = build.appOpenAdUnitId;
    ads._bannerAdUnitId = build.adaptiveBannerAdUnitId;
    ads._nativeAdUnitId = build.nativeAdUnitId;
    ads.numberAdToLoad = build.numberAdToLoad;
    ads.mediationPlatformLabel = build.mediationPlatformLabel;
    ads.adNetworkSourceLabel = build.adNetworkSourceLabel;

    // The tag argument only carries the type: callers pass a typed null pointer, and it is never
    // read. Each call makes one child object with that component and the shared native keys.
    auto bridge = [&](auto* tag, const char* name) {
        using T = std::remove_pointer_t<decltype(tag)>;
        T& b = GameObject::Create(name, &t).AddComponent<T>();
        b.nativeKeys = build.nativeKeys;
        return &b;
    };
    ads.nativeInter = bridge(static_cast<NativeInterstitial*>(nullptr), "NativeInterstitial");
    ads.nativeBanner = bridge(static_cast<NativeBanner*>(nullptr), "NativeBanner");
    ads.nativeCollap = bridge(static_cast<NativeCollap*>(nullptr), "NativeCollap");
    BannerMrec& mrec = GameObject::Create("BannerMrec", &t).AddComponent<BannerMrec>();
    mrec._adUnitId = build.mrecAdUnitId;
    mrec.network = &network;
    ads.bannerMRec = &mrec;

    // The cover under full-screen ads: keeps taps from reaching the game between the show and the
    // ad's first frame.
    GameObject& cover = MakeCanvas(t, "CanvasChe", 890);
    cover.AddComponent<Image>().color(Color(0, 0, 0, 0.35f));
    // Off until needed; while on, its full Image would catch every touch meant for the game.
    cover.SetActive(false);
    ads.canvasChe = &cover;

    Advertising out;
    out.ads = &ads;
    out.network = &network;
    out.vast = vast;
    if (setup.remoteConfig) {
        out.config = &GameObject::Create("ConfigRemote", &t).AddComponent<ConfigRemote>();
        // Remote text is parsed into the same settings object that took setup.houseSettings
        // earlier. The Ref covers the case that the answer comes after the network is gone.
        out.config->onHouseAds = [net = Ref<HouseAdNetwork>(&network)](const std::string& text) {
            if (HouseAdNetwork* n = net.get()) n->settings.Parse(text);
        };
    }
    GameObject::Create("AttributionManager", &t).AddComponent<AttributionManager>().appToken =
        build.attributionAppToken;
    // The ad object and its canvases are all roots of the persistent scene.
    engine.EndBuild(engine.persistentScene());
    // The scene owns the objects and the result only points at them. Callers should expect vast to
    // be null, and config is filled in only when remote configuration was asked for.
    return out;
}
