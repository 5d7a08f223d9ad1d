// Where the ads sit on 16:9, 4:3 and 21:9 screens: no ad rectangle may cover an open popup's card,
// the chapter's THROW button, the main menu's chapter cards or another ad.
#include <cstdio>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/AdLayout.h"
#include "ads/NativeAdsItem.h"
#include "content/MainMenuScene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"
#include "screens/BasePanel.h"

namespace {

struct ScreenCase {
    const char* name;
    int w, h;
    // When false, the test expects no ad at all while the settings are open, not merely one that
    // avoids the card.
    bool adWithSettings;  // room for an ad while the settings are open
    bool menuNative;      // room for the main menu's native view
};

// 21:9 is short in canvas units: the settings card reaches into the banner strip and there is no
// band free of the title and cards for a native view.
const ScreenCase kScreens[] = {
    {"16x9", 1280, 720, true, true}, {"4x3", 1024, 768, true, true}, {"21x9", 2520, 1080, false, false}};

// A rectangle with the name to print when it overlaps another.
struct Named {
    std::string name;
    Rect r;
};

std::string Str(const Rect& r) {
    char line[96];
    std::snprintf(line, sizeof line, "(%.0f, %.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return line;
}

// Each test runs once per screen in kScreens. The helpers collect rectangles in screen pixels, so
// ads and controls from different parts of the UI can be compared directly.
class AdLayoutOn : public AdsTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The base fixture comes first because it provides the engine and renderer used here. Input,
    // UI and renderer must all get the same size, or layout and screen rectangles would refer to
    // different screens. The null renderer lets the layout be tested without a graphics context.
    void SetUp() override {
        AdsTest::SetUp();
        const glm::ivec2 size{GetParam().w, GetParam().h};
        engine->GetSystem<InputSystem>()->SetScreenSize(size);
        engine->GetSystem<UISystem>()->SetScreenSize(size);
        render->SetRenderer(std::make_unique<NullRenderer>(size));
    }
    static Rect ScreenRectOf(const GameObject& go) { return go.GetComponent<RectTransform>()->GetScreenRect(); }
    // Returns the first match, so a name shared by several objects gives whichever the engine
    // lists first; null when there is none.
    const GameObject* Named_(const char* name) const {
        std::vector<RectTransform*> all;
        engine->FindObjectsOfType(all);
        for (RectTransform* rt : all)
            if (rt->gameObject().name() == name) return &rt->gameObject();
        return nullptr;
    }
    // Every ad on screen now.
    std::vector<Named> AdsShown() const {
        // The two slots count only while visible, whereas every native item the engine finds is
        // added without a visibility check.
        std::vector<Named> ads;
        for (HouseBannerSlot* slot : {built.network->bottomBanner.get(), built.network->mrecSlot.get()})
            if (slot && slot->visible())
                ads.push_back({slot->gameObject().name(), ScreenRectOf(*slot->root)});
        std::vector<NativeAdsItem*> natives;
        engine->FindObjectsOfType(natives);
        for (NativeAdsItem* n : natives) ads.push_back({n->gameObject().name(), ScreenRectOf(n->gameObject())});
        return ads;
    }
    // Checks each ad against each kept rectangle, then each pair of ads once, since j starts after
    // i: three ads give three pairs. The checks do not stop at a failure, so one run reports every
    // overlap.
    static void ExpectClear(const std::vector<Named>& ads, const std::vector<Named>& keep) {
        for (size_t i = 0; i < ads.size(); ++i) {
            for (const Named& k : keep)
                EXPECT_FALSE(AdLayout::Overlaps(ads[i].r, k.r)) << ads[i].name << " " << Str(ads[i].r) << " covers " << k.name << " " << Str(k.r);
            for (size_t j = i + 1; j < ads.size(); ++j)
                EXPECT_FALSE(AdLayout::Overlaps(ads[i].r, ads[j].r)) << ads[i].name << " covers " << ads[j].name;
        }
    }
};

TEST_P(AdLayoutOn, TheSettingsPopupAndThrowStayUsable) {
    Build("latency=0.2");
    Load("Chapter 1");
    QuietClass();
    Seconds(2);
    // Without a visible banner the overlap check below could pass with nothing to compare.
    ASSERT_TRUE(Net().bottomBanner->visible()) << "the banner is up before the popup opens";
    const GameObject* throwButton = Named_("ThrowButton");
    ASSERT_NE(throwButton, nullptr);
    ExpectClear(AdsShown(), {{"THROW", ScreenRectOf(*throwButton)}});

    BasePanel& settings = *Find<UIManager>()->popupSetting;
    settings.gameObject().SetActive(true);
    // Gives the popup and the ads time to react before the rectangles are read.
    Seconds(0.6f);
    const std::vector<Named> ads = AdsShown();
    // Must be checked separately: with no ads, the overlap check that follows passes trivially.
    EXPECT_EQ(!ads.empty(), GetParam().adWithSettings);
    ExpectClear(ads, {{"the settings card", ScreenRectOf(settings.main->gameObject())},
                      {"THROW", ScreenRectOf(*throwButton)}});
}

TEST_P(AdLayoutOn, TheMenuNativeViewFitsBetweenTitleAndCards) {
    engine->RegisterScene(MainMenuScene::kName, MainMenuScene::Build);
    Build("latency=0.2");
    Load(MainMenuScene::kName);
    Seconds(4);
    NativeAdsItem* view = Find<NativeAdsItem>();
    ASSERT_NE(view, nullptr);
    // The view object exists on every screen; where there is no room it must be inactive rather
    // than absent, so the null check above holds for 21:9 too.
    EXPECT_EQ(view->gameObject().activeInHierarchy(), GetParam().menuNative);
    if (GetParam().menuNative) {
        EXPECT_TRUE(view->adsLoaded->activeSelf());
    }
    std::vector<Named> keep;
    for (const char* name : {"Title", "Chapter1", "Chapter2", "Chapter3", "Chapter4", "SettingButton", "CoinPanel"}) {
        const GameObject* go = Named_(name);
        ASSERT_NE(go, nullptr) << name;
        keep.push_back({name, ScreenRectOf(*go)});
    }
    const Rect screen{0, 0, static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)};
    for (const Named& ad : AdsShown()) {
        // Only the left and right edges are tested here, with one pixel of slack for rounding.
        EXPECT_GE(ad.r.x, screen.x - 1) << ad.name;
        EXPECT_LE(ad.r.xMax(), screen.xMax() + 1) << ad.name;
    }
    ExpectClear(AdsShown(), keep);
}

// The screen name becomes the test's suffix, as in ".../16x9". GoogleTest needs these names unique
// and made of letters, digits or underscores, so "16:9" would not do.
INSTANTIATE_TEST_SUITE_P(Screens, AdLayoutOn, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

}  // namespace
