/*
 * Builds the boot screen's widgets on one canvas, from the back to the front, then hands the bar
 * and the version text to the Loading component on the canvas object.
 */
#include "content/BootScene.h"

#include "content/ChapterArt.h"
#include "content/Palette.h"
#include "content/ScreenCanvas.h"
#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Loading.h"

using namespace UiKit;

void BootScene::Build(Scene& scene) {
    GameObject& canvasGo = BuildScreenCanvas(scene, Color(0.12f, 0.16f, 0.3f), Color(0.98f, 0.62f, 0.25f),
                                             Color(0.85f, 0.3f, 0.25f));
    Transform& canvas = canvasGo.transform();

    // The chapter 1 picture in a frame, the title over it.
    Image& frame = Panel(canvas, "Picture", kCenter, {0, 120}, {560, 390}, Color(1, 1, 1, 0.95f), 36);
    Image& pic = Panel(frame.transform(), "Image", kCenter, {0, 0}, {520, 350}, Color(1, 1, 1), 24);
    Show(pic, ChapterArt::Picture(1));
    ShadowedLabel(canvas, "Title", kTop, {0, -40}, {1600, 170}, kTitle, 150, Palette::kTextLight);

    Image& track = Panel(canvas, "Track", kBottom, {0, 150}, {1100, 56}, Color(0, 0, 0, 0.35f), 28);
    Image& bar = Panel(track.transform(), "Bar", kLeft, {0, 0}, {1100, 56}, Palette::kCoin, 28);
    // Filled mode draws a fraction of the image: at 0 nothing of the bar shows, while the track
    // behind it keeps its full 1100 units.
    bar.type = Image::Type::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount(0);
    Label(canvas, "Hint", kBottom, {0, 220}, {1400, 60}, "Getting the classroom ready...", 42,
          Color(1, 1, 1, 0.85f), TextAlign::Center, false);
    Text& version = Label(canvas, "Version", kBottomRight, {-30, 20}, {400, 48}, "", 32, Color(1, 1, 1, 0.8f),
                          TextAlign::Right, false);

    // Loading gets its two widgets by pointer, so the bar and the version label, whose text starts
    // empty, have to exist before this point.
    Loading& loading = canvasGo.AddComponent<Loading>();
    loading.loadingImage = &bar;
    loading.versionTxt = &version;
}
