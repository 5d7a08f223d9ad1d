/*
 * Draws advertisement pictures from simple shapes and keeps the finished textures. Picture and
 * Icon differ only in canvas size, the square flag and their cache; both go through Made, which
 * calls Paint for a name it has not met yet. Paint chooses the scene by name and hands it to the
 * small drawing helpers. Those take a centre and a radius and scale their parts by it, with y
 * growing downward, and later shapes cover earlier ones.
 */
#include "content/AdArt.h"

#include <map>
#include <string>

#include "content/IconArt.h"
#include "content/Palette.h"

namespace {

// A teacher's face: the HUD's mood faces drawn bigger.
void Face(IconCanvas& c, float cx, float cy, float r, int mood) {
    const Color skin = Palette::kSkinLight;
    const Color red{0.95f, 0.3f, 0.25f};
    // Moods count as in UIManager::kMoods, 0 to 4. From 3 up the skin reddens, the brows come down
    // and the mouth opens; below that the face smiles. Paint asks for 0 and 4 only.
    c.Disc(cx, cy, r, mood >= 3 ? Color(0.98f, 0.62f, 0.55f) : skin);
    c.Ellipse(cx, cy - r * 0.75f, r * 0.95f, r * 0.45f, Color(0.35f, 0.2f, 0.12f));  // hair
    const float eye = r * 0.12f;
    c.Disc(cx - r * 0.35f, cy - r * 0.05f, eye, Palette::kEye);
    c.Disc(cx + r * 0.35f, cy - r * 0.05f, eye, Palette::kEye);
    if (mood >= 3) {  // brows down in the middle
        c.Line(cx - r * 0.6f, cy - r * 0.35f, cx - r * 0.15f, cy - r * 0.15f, r * 0.08f, Palette::kEye);
        c.Line(cx + r * 0.6f, cy - r * 0.35f, cx + r * 0.15f, cy - r * 0.15f, r * 0.08f, Palette::kEye);
        c.Ellipse(cx, cy + r * 0.45f, r * 0.3f, r * 0.18f, red);
    } else {
        c.Arc(cx, cy + r * 0.15f, r * 0.4f, 20, 160, r * 0.08f, Palette::kMouth);
    }
}

void MonkeyFace(IconCanvas& c, float cx, float cy, float r) {
    const Color fur{0.5f, 0.32f, 0.2f}, muzzle{0.93f, 0.78f, 0.6f};
    // Ears first: the head disc drawn after them hides their inner part. Each reaches from 0.6 r
    // to 1.3 r off the centre, so about 0.3 r shows.
    c.Disc(cx - r * 0.95f, cy - r * 0.1f, r * 0.35f, fur);
    c.Disc(cx + r * 0.95f, cy - r * 0.1f, r * 0.35f, fur);
    c.Disc(cx, cy, r, fur);
    c.Ellipse(cx, cy + r * 0.25f, r * 0.7f, r * 0.55f, muzzle);
    c.Disc(cx - r * 0.32f, cy - r * 0.25f, r * 0.12f, Palette::kEye);
    c.Disc(cx + r * 0.32f, cy - r * 0.25f, r * 0.12f, Palette::kEye);
    c.Ellipse(cx, cy + r * 0.45f, r * 0.3f, r * 0.15f, Color(0.45f, 0.15f, 0.12f));
}

void Classroom(IconCanvas& c, float w, float h, const Color& wall) {
    c.Rect(0, 0, w, h, 0, wall);
    // Positions are shares of the canvas, but corner radii and chalk width are fixed pixels. At
    // 480 x 320 the floor starts at about y 250; on the 160 pixel icon the same chalk lines look
    // three times as thick against the board.
    c.Rect(0, h * 0.78f, w, h, 0, Palette::kFloorA);
    c.Rect(w * 0.12f, h * 0.12f, w * 0.88f, h * 0.55f, 10, Palette::kBoardFrame);
    c.Rect(w * 0.14f, h * 0.15f, w * 0.86f, h * 0.52f, 6, Palette::kBoard);
    c.Line(w * 0.2f, h * 0.25f, w * 0.5f, h * 0.25f, 5, Palette::kChalk);
    c.Line(w * 0.2f, h * 0.33f, w * 0.42f, h * 0.33f, 5, Palette::kChalk);
    c.Line(w * 0.2f, h * 0.41f, w * 0.47f, h * 0.41f, 5, Palette::kChalkYellow);
}

void PaperBall(IconCanvas& c, float cx, float cy, float r) {
    c.Disc(cx, cy, r, Color(0.98f, 0.98f, 0.94f));
    c.Arc(cx, cy, r * 0.6f, 200, 320, r * 0.1f, Color(0.8f, 0.8f, 0.76f));
    c.Line(cx - r * 0.4f, cy + r * 0.2f, cx + r * 0.3f, cy - r * 0.1f, r * 0.08f, Color(0.82f, 0.82f, 0.78f));
}

void BeeHive(IconCanvas& c, float cx, float cy, float r) {
    const Color hive{0.93f, 0.72f, 0.25f}, band{0.78f, 0.55f, 0.15f};
    c.Ellipse(cx, cy, r * 0.8f, r, hive);
    for (int i = -2; i <= 2; ++i)
        c.Line(cx - r * 0.72f, cy + i * r * 0.33f, cx + r * 0.72f, cy + i * r * 0.33f, r * 0.06f, band);
    c.Ellipse(cx, cy + r * 0.45f, r * 0.2f, r * 0.14f, Color(0.25f, 0.15f, 0.05f));
    for (int b = 0; b < 5; ++b) {  // bees around it
        // Even bees go left and odd ones right, each 0.15 r further out and 0.35 r lower than the
        // one before. Bee 3 sits 1.55 r to the right and 0.25 r below the centre.
        const float bx = cx + r * (1.1f + 0.15f * b) * (b % 2 ? 1.f : -1.f),
                    by = cy - r * 0.8f + b * r * 0.35f;
        c.Ellipse(bx, by, r * 0.16f, r * 0.11f, Color(1, 0.85f, 0.1f));
        c.Line(bx - r * 0.05f, by - r * 0.1f, bx - r * 0.05f, by + r * 0.1f, r * 0.05f, Palette::kEye);
        c.Ellipse(bx, by - r * 0.15f, r * 0.1f, r * 0.06f, Color(1, 1, 1, 0.8f));
    }
}

void WaterBalloon(IconCanvas& c, float cx, float cy, float r) {
    c.Ellipse(cx, cy, r * 0.8f, r, Color(0.3f, 0.6f, 0.98f));
    c.Ellipse(cx - r * 0.3f, cy - r * 0.4f, r * 0.18f, r * 0.28f, Color(1, 1, 1, 0.55f));
    c.Line(cx, cy + r, cx, cy + r * 1.15f, r * 0.12f, Color(0.2f, 0.45f, 0.85f));
    for (int i = 0; i < 4; ++i)
        c.Disc(cx + r * (1.0f + 0.1f * i), cy + r * (0.6f + 0.2f * i), r * 0.08f, Color(0.4f, 0.7f, 1));
}

void ElectricGun(IconCanvas& c, float cx, float cy, float r) {
    // The barrel starts r left of cx and the bolt ends 1.2 r right of it, so the drawing's middle
    // lies 0.1 r to the right. Paint makes up for this with a centre at 0.48 w: on the wide
    // picture r is 96, and both shifts are 9.6 pixels.
    c.Rect(cx - r, cy - r * 0.3f, cx + r * 0.6f, cy + r * 0.15f, r * 0.12f, Color(0.25f, 0.3f, 0.4f));
    c.Rect(cx - r * 0.8f, cy, cx - r * 0.4f, cy + r * 0.8f, r * 0.1f, Color(0.2f, 0.22f, 0.28f));
    const Color bolt{1, 0.95f, 0.3f};
    // Three strokes, each starting where the last one ended, make one zigzag.
    c.Line(cx + r * 0.6f, cy - r * 0.1f, cx + r * 0.9f, cy - r * 0.5f, r * 0.1f, bolt);
    c.Line(cx + r * 0.9f, cy - r * 0.5f, cx + r * 0.85f, cy - r * 0.1f, r * 0.1f, bolt);
    c.Line(cx + r * 0.85f, cy - r * 0.1f, cx + r * 1.2f, cy - r * 0.55f, r * 0.1f, bolt);
}

void Paint(IconCanvas& c, std::string_view name, bool square) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Positions follow w and h, sizes follow the shorter side, so round shapes stay round and fit
    // both formats: s is 320 for the picture and 160 for the icon.
    const float s = std::min(w, h);
    if (name == "chapter1" || name == "chapter2") {
        const bool monkey = name == "chapter2";
        Classroom(c, w, h, monkey ? Color(0.8f, 0.9f, 0.75f) : Palette::kWall);
        if (monkey)
            MonkeyFace(c, w * 0.5f, h * 0.62f, s * 0.2f);
        else
            Face(c, w * 0.5f, h * 0.62f, s * 0.2f, 0);
        PaperBall(c, w * 0.82f, h * 0.72f, s * 0.09f);
        PaperBall(c, w * 0.2f, h * 0.8f, s * 0.07f);
    } else if (name == "boss") {
        c.Rect(0, 0, w, h, 0, Color(0.35f, 0.05f, 0.08f));
        for (int i = 0; i < 12; ++i) {
            // Twelve flames 30 degrees apart close the circle; each covers 12 degrees and leaves a
            // gap of 18.
            const float a = static_cast<float>(i) * 30.f;
            c.Arc(w * 0.5f, h * 0.5f, s * 0.42f, a, a + 12, s * 0.05f, Color(1, 0.45f, 0.1f, 0.8f));
        }
        Face(c, w * 0.5f, h * 0.5f, s * 0.3f, 4);
        c.Line(w * 0.78f, h * 0.2f, w * 0.9f, h * 0.75f, s * 0.06f, Palette::kTeacherDesk);  // her club
    } else {
        // Every remaining name gets this card, and one that matches no item below gets the paper
        // ball, so a name never fails.
        c.Rect(0, 0, w, h, 0, Color(0.98f, 0.92f, 0.7f));
        c.Disc(w * 0.5f, h * 0.5f, s * 0.42f, Color(1, 1, 1, 0.7f));
        if (name == "beehive")
            BeeHive(c, w * 0.5f, h * 0.5f, s * 0.28f);
        else if (name == "waterballoon")
            WaterBalloon(c, w * 0.5f, h * 0.5f, s * 0.28f);
        else if (name == "electricgun")
            ElectricGun(c, w * 0.48f, h * 0.5f, s * 0.3f);
        else
            PaperBall(c, w * 0.5f, h * 0.5f, s * 0.3f);
        // The coin is only for the wide card, whose sides are free beside the centred disc.
        if (!square) {
            c.Disc(w * 0.12f, h * 0.8f, s * 0.08f, Palette::kCoin);
            c.Ring(w * 0.12f, h * 0.8f, s * 0.08f, s * 0.02f, Palette::kCoinRim);
        }
    }
}

TexturePtr Made(std::map<std::string, TexturePtr, std::less<>>& cache, std::string_view name, int w, int h,
                bool square) {
    // The key is the name alone, without size or shape, so each cache must serve one format.
    // std::less<> lets the lookup use the string_view as it is; a string is built only for a new
    // name.
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    IconCanvas c(w, h);
    Paint(c, name, square);
    TexturePtr t = c.ToTexture("ad_" + std::string(name));
    cache.emplace(std::string(name), t);
    return t;
}

}  // namespace

TexturePtr AdArt::Picture(std::string_view name) {
    // Kept apart from Icon's cache: with a shared one, whichever format was asked for first would
    // come back for both.
    static std::map<std::string, TexturePtr, std::less<>> cache;
    return Made(cache, name, 480, 320, false);
}

TexturePtr AdArt::Icon(std::string_view name) {
    static std::map<std::string, TexturePtr, std::less<>> cache;
    return Made(cache, name, 160, 160, true);
}
