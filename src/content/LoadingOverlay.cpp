/*
 * Builds the loading screen's canvas, with title, hint, progress bar and version text, and hands
 * the bar and the version text to a LoadingCanvas component. The caller keeps the returned
 * reference to start a scene change with it.
 */
#include "content/LoadingOverlay.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LoadingCanvas.h"

using namespace UiKit;

LoadingCanvas& BuildLoadingOverlay(Scene& scene, std::string_view hint) {
    GameObject& loading = MakeCanvas(scene, "LoadingCanvas", 100);
    Image& bg = Stretched(loading.transform(), "Background", Color(0.2f, 0.32f, 0.55f));
    bg.gradient = true;
    bg.colorBottom = Color(0.1f, 0.14f, 0.3f);
    ShadowedLabel(loading.transform(), "Title", kCenter, {0, 120}, {1400, 160}, "LOADING...", 110,
                  Palette::kTextLight);
    Label(loading.transform(), "Hint", kCenter, {0, 10}, {1400, 60}, hint, 40, Color(1, 1, 1, 0.75f),
          TextAlign::Center, false);
    Image& track =
        Panel(loading.transform(), "Track", kCenter, {0, -120}, {1000, 52}, Color(0, 0, 0, 0.4f), 26);
    // The bar has the track's full size and is revealed by its fill amount, not resized: a fill of
    // 0.25 shows the left 250 of 1000.
    Image& bar = Panel(track.transform(), "Bar", kLeft, {0, 0}, {1000, 52}, Palette::kCoin, 26);
    bar.type = Image::Type::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount(0);
    Text& version = Label(loading.transform(), "Version", kBottomRight, {-30, 20}, {400, 44}, "", 28,
                          Color(1, 1, 1, 0.6f), TextAlign::Right, false);
    LoadingCanvas& lc = loading.AddComponent<LoadingCanvas>();
    lc.progress = &bar;
    lc.versionText = &version;
    // While it is up, keys and the pad reach nothing under it.
    loading.AddComponent<FocusNavigator>();
    // Deactivated last, once the component has its references, so the overlay stays hidden until
    // it is activated.
    loading.SetActive(false);
    return lc;
}
