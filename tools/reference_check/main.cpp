// reference_check SHOT.png [--size WxH]
// Checks a screenshot of the game's "Reference" scene at one second. The scene is built and run
// here too, headless, for the same frames; where each thing must show comes from its own
// components (the main camera projecting the boxes, the sprite, the live particles, the UI rects),
// so the picture is held to what the scene really contains. Exits non-zero when a check fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ReferenceScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/render/gl/PixelImage.h"
#include "platform/ui/RectTransform.h"

using namespace reference;

namespace {

// A colour without alpha, with channels from 0 to 1 for real pixels; Sample uses -1 to mean that
// no pixel was read.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb Of(const Color& c) {
    return {c.r, c.g, c.b};
}

// Average colour of a small square around a pixel given bottom-left up, like screen points.
Rgb Sample(const PixelImage& img, Vector2 p, int radius = 1) {
    const int cx = static_cast<int>(std::floor(p.x));
    // Image rows run from the top down, so y is flipped: in a 720 pixel high image, y = 0 reads
    // row 719.
    const int cy = img.height - 1 - static_cast<int>(std::floor(p.y));
    Rgb sum;
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Pixels off the image are left out of the sum and of n, so near a border the average
            // covers just the part that exists.
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const uint8_t* q = img.At(x, y);
            sum.r += q[0] / 255.f;
            sum.g += q[1] / 255.f;
            sum.b += q[2] / 255.f;
            ++n;
        }
    }
    // Fails the checks that follow: it is at least 1 away from any real colour, and below the
    // floor in Dominant.
    if (n == 0) return {-1, -1, -1};
    return {sum.r / n, sum.g / n, sum.b / n};
}

// Perceived brightness with the Rec. 709 weights, in which green counts most and blue least.
float Luma(Rgb c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
// The largest gap in a single channel, so a tolerance of 0.06 means that no channel is off by more
// than that.
float Difference(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
// Each channel's share of the sum, which cancels brightness: (0.8, 0.6, 0.4) and (0.4, 0.3, 0.2)
// both give about (0.44, 0.33, 0.22). Near black the shares would be noise or a division by zero,
// so it returns zeros.
Rgb Chroma(Rgb c) {
    const float s = c.r + c.g + c.b;
    return s > 1e-4f ? Rgb{c.r / s, c.g / s, c.b / s} : Rgb{};
}
std::string Show(Rgb c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f %.2f %.2f)", c.r, c.g, c.b);
    return buf;
}

// The channel that must lead, by how much over the other two (as a ratio).
bool Dominant(Rgb c, int channel, float ratio) {
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (i != channel && !(v[channel] > v[i] * ratio)) return false;
    // The floor keeps near-black pixels out, where a tiny lead is already a large ratio. With
    // ratio 1.6, (0.8, 0.4, 0.3) passes for channel 0 because 0.8 > 0.64, while (0.2, 0.01, 0.01)
    // fails here.
    return v[channel] > 0.25f;
}

// Counts the pixels of r, given bottom-left up and clipped to the image, whose colour is within
// tolerance of the wanted one. The same pass can give the spread between the darkest and brightest
// pixel through lumaRange.
int CountNear(const PixelImage& img, const Rect& r, Rgb colour, float tolerance, float* lumaRange = nullptr) {
    int n = 0;
    // Starting from the far ends lets the first pixel set both. If r covers no pixel, the range
    // comes out as -1, which fails any minimum asked of it.
    float lo = 1, hi = 0;
    for (int uy = std::max(0, static_cast<int>(r.y)); uy < std::min(img.height, static_cast<int>(r.yMax()));
         ++uy) {
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(img.width, static_cast<int>(r.xMax()));
             ++x) {
            const uint8_t* q = img.At(x, img.height - 1 - uy);
            const Rgb c{q[0] / 255.f, q[1] / 255.f, q[2] / 255.f};
            n += Difference(c, colour) <= tolerance ? 1 : 0;
            lo = std::min(lo, Luma(c));
            hi = std::max(hi, Luma(c));
        }
    }
    if (lumaRange) *lumaRange = hi - lo;
    return n;
}

Vector2 ToScreen(const Camera& cam, Vector3 world) {
    const Vector3 p = cam.WorldToScreenPoint(world);
    return {p.x, p.y};
}

int Check(const PixelImage& img, glm::ivec2 size) {
    int failures = 0;
    // Prints one line per check and counts the failures, so one bad check does not hide the
    // results of the next.
    const auto report = [&](bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        if (!ok) ++failures;
    };
    report(img.width == size.x && img.height == size.y,
           "image is " + std::to_string(img.width) + "x" + std::to_string(img.height));
    // The sample points below are computed for this size, so on an image of another size they
    // would hit the wrong pixels.
    if (img.width != size.x || img.height != size.y) return failures;

    {
        // One flag for each colour at 5 bits per channel, 32768 in all. Dropping the low 3 bits
        // keeps slight shading noise from counting as new colours.
        std::vector<bool> seen(1 << 15);
        int distinct = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            // Packs red, green and blue into bits 10-14, 5-9 and 0-4: (255, 128, 0) gives 31 << 10
            // | 16 << 5 | 0 = 32256.
            const int key = (img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3);
            if (!seen[static_cast<size_t>(key)]) {
                seen[static_cast<size_t>(key)] = true;
                ++distinct;
            }
        }
        float range = 0;
        // Called for the luma range alone; the colour, the tolerance and the returned count play
        // no part.
        CountNear(img, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, {}, 0, &range);
        report(distinct > 200 && range > 0.5f,
               "not blank: " + std::to_string(distinct) + " distinct colours");
    }

    // The same scene, run headless for the same fixed frames as the screenshot.
    Engine engine;
    // The headless renderer gets the screenshot's size, so points projected by the scene's camera
    // are pixel positions in the image.
    InstallEngineSystems(engine, std::make_unique<NullRenderer>(size), nullptr, size.x, size.y);
    RegisterScenes(engine);
    Scene* scene = engine.LoadSceneNow("Reference");
    // 60 steps of 1/60 s make the one second at which the screenshot is taken; another count would
    // put moving things such as the droplets elsewhere.
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);
    Camera* cam = Camera::main();
    Light* light = Light::main();
    // A missing object counts as one failure and gives null; the caller then skips the checks that
    // need it.
    const auto find = [&](const char* name) {
        GameObject* go = scene ? scene->Find(name) : nullptr;
        if (!go) report(false, std::string("the scene has an object named '") + name + "'");
        return go;
    };
    if (!scene || !cam || !light) {
        report(false, "the reference scene has a main camera and a light");
        return failures;
    }

    // Sky: a ray through the left edge, half-way up, passes beside the floor and the back wall.
    {
        const Vector2 px(size.x * 0.03f, size.y * 0.55f);
        const Ray ray = cam->ScreenPointToRay({px.x, px.y, 0});
        // Ray distance to the plane z = 6.35, from solving origin.z + t * direction.z = 6.35.
        const float tWall = (6.35f - ray.origin.z) / ray.direction.z;
        const Vector3 atWall = ray.GetPoint(tWall);
        // Confirms from the geometry that the sample point should show sky: either the ray does
        // not dip much, or it is more than 7 units to the side when it reaches the plane. A moved
        // camera fails here instead of comparing against a wall.
        const bool clear = ray.direction.y > -0.2f || std::abs(atWall.x) > 7.0f;
        const Rgb got = Sample(img, px, 2);
        report(clear && Difference(got, Of(cam->backgroundColor)) < 0.06f,
               "camera background colour beside the room " + Show(got));
    }

    struct Solid {
        const char* name;
        Vector3 localPoint;  // on the face the camera sees
        int channel;
    };
    for (const Solid& s : {Solid{kRedBox, {0, 0, -0.5f}, 0}, Solid{kBlueBox, {0, 0.5f, 0}, 2},
                           Solid{kOutlinedBox, {0, 0.5f, 0}, 1}}) {
        GameObject* go = find(s.name);
        if (!go) continue;
        const Rgb got = Sample(img, ToScreen(*cam, go->transform().TransformPoint(s.localPoint)), 2);
        report(Dominant(got, s.channel, 1.6f),
               std::string(s.name) + " is drawn where it stands " + Show(got));
    }

    // Blue box: a 0.4 cube under a parent scaled 2, so 0.8 across. The blue run through its
    // middle on screen must match the outline of the corners at that size, not at 0.4 or 2.
    if (GameObject* go = find(kBlueBox)) {
        const Transform& t = go->transform();
        float lo = 1e9f, hi = -1e9f;
        // The three low bits of i choose the sign of x, y and z, so 0 to 7 visit each corner once:
        // i = 5 is (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            const float x = ToScreen(*cam, t.TransformPoint(corner)).x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        const Vector2 c = ToScreen(*cam, t.TransformPoint({0, 0, 0}));
        // Both ends start at the projected centre and step outwards one pixel at a time while blue
        // still leads. The ratio of 1.3 is looser than the 1.6 above, so a change of shade between
        // faces is less likely to end the run early.
        float left = c.x, right = c.x;
        while (left > 0 && Dominant(Sample(img, {left - 1, c.y}, 0), 2, 1.3f)) --left;
        while (right < size.x - 1 && Dominant(Sample(img, {right + 1, c.y}, 0), 2, 1.3f)) ++right;
        // The row through the centre can be shorter than the full outline, hence the wide lower
        // limit. For an outline of 100 px a run between 55 and 110 passes, while a cube of half
        // the size would give about 50 at most.
        const float run = right - left, expected = hi - lo;
        report(
            run > 0.55f * expected && run < 1.1f * expected,
            "blue box has its world size (parent scale included): " + std::to_string(static_cast<int>(run)) +
                " px across, outline " + std::to_string(static_cast<int>(expected)) + " px");
    }

    if (GameObject* go = find(kMarker)) {
        const Rgb got = Sample(img, ToScreen(*cam, go->transform().position()), 2);
        report(Difference(got, Of(kMarkerColor)) < 0.12f, "sprite dot " + Show(got));
    }

    // Floor lit in the open, darker in the red box's shadow.
    {
        // The lit floor must be bright and warm, with red over green over blue; the shadow check
        // below uses it as its reference.
        const Rgb open = Sample(img, ToScreen(*cam, {1.2f, 0, -2.8f}), 3);
        report(Dominant(open, 0, 1.1f) && open.g > open.b && Luma(open) > 0.5f,
               "open floor is lit " + Show(open));
        GameObject* box = find(kRedBox);
        if (box) {
            const Vector3 d = light->transform().forward();
            const Vector3 edge = box->transform().TransformPoint({-0.5f, 0.5f, 0});
            // Follows the light from the box's top edge down to y = 0, which needs d.y below zero:
            // with edge.y = 1 and d.y = -0.8 the factor is 1.25, and 1 - 1.25 * 0.8 = 0. The extra
            // 0.2 in x moves the point off the shadow's border.
            const Vector3 onFloor = edge + d * (edge.y / -d.y) + Vector3(0.2f, 0, 0);
            const Rgb shadow = Sample(img, ToScreen(*cam, onFloor), 3);
            // Darker alone could be some other object, so the hue must match the open floor as
            // well.
            report(
                Luma(shadow) < 0.8f * Luma(open) && Difference(Chroma(shadow), Chroma(open)) < 0.05f,
                "floor darker in the red box's shadow " + Show(shadow) + " than in the open " + Show(open));
        }
    }

    if (GameObject* go = find(kOutlinedBox)) {
        Vector2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            const Vector2 p = ToScreen(*cam, go->transform().TransformPoint(corner));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The outline lies outside the box's own silhouette, so the search area is 10 pixels
        // larger on each side.
        const int rim =
            CountNear(img, {lo.x - 10, lo.y - 10, hi.x - lo.x + 20, hi.y - lo.y + 20}, Of(kOutline), 0.12f);
        report(rim > 150, "outline around the selected box: " + std::to_string(rim) + " pixels");
    }

    // Every particle in flight at one second, at the pixel it projects to.
    if (GameObject* go = find(kSplash)) {
        std::vector<ParticleDraw> drops;
        go->GetComponent<ParticleSystem>()->AppendTo(drops);
        int wet = 0;
        for (const ParticleDraw& p : drops) {
            // Radius 0 reads a single pixel, because a larger square could mix a small droplet
            // with the background.
            const Rgb c = Sample(img, ToScreen(*cam, p.position), 0);
            wet += (c.b > c.r + 0.15f && c.b > 0.6f) ? 1 : 0;
        }
        // Three in four droplets are enough, since some may be hidden or overlap something else;
        // 24 droplets need 18. Multiplying both sides keeps the comparison in whole numbers.
        report(drops.size() >= 20 && wet * 4 >= static_cast<int>(drops.size()) * 3,
               "splash: " + std::to_string(wet) + " of " + std::to_string(drops.size()) +
                   " droplets show as water where they fly");
    }

    if (GameObject* go = find(kTitle)) {
        const Rect r = go->GetComponent<RectTransform>()->GetScreenRect();
        float range = 0;
        const int text = CountNear(img, r, Of(kText), 0.1f, &range);
        const int area = static_cast<int>(r.w * r.h);
        // Glyphs cover a small part of their box, so 2% is enough: more than 400 of 20000 pixels.
        // The brightness range rules out a box filled evenly with the text colour.
        report(text > area / 50 && range > 0.6f, "title text: " + std::to_string(text) + " of " +
                                                     std::to_string(area) + " pixels text-coloured");
    }

    if (GameObject* go = find(kBarSlot)) {
        const Rect r = go->GetComponent<RectTransform>()->GetScreenRect();
        // Samples are taken midway through the filled and the empty part, far from the boundary: a
        // bar from 100 to 300 filled to 0.5 splits at 200 and is read at 150 and 250.
        const float split = r.x + r.w * kBarFillAmount;
        const Rgb filled = Sample(img, {(r.x + split) * 0.5f, r.y + r.h * 0.5f}, 2);
        const Rgb empty = Sample(img, {(split + r.xMax()) * 0.5f, r.y + r.h * 0.5f}, 2);
        report(Difference(filled, Of(kBarFill)) < 0.06f && Difference(empty, Of(kSlot)) < 0.06f,
               "bar half full: " + Show(filled) + " then " + Show(empty));
    }
    return failures;
}

}  // namespace

// Exits with 0 when all checks pass, 1 when a check fails or the image cannot be read, and 2 for
// wrong usage.
int main(int argc, char** argv) {
    std::string path;
    glm::ivec2 size(1280, 720);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &size.x, &size.y) != 2 || size.x <= 0 || size.y <= 0)
                path.clear();
        } else if (path.empty() && !a.empty() && a[0] != '-') {
            path = a;
        } else {
            // An unknown option, a second path or a --size without a value ends up here, and the
            // empty path leads to the usage message.
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: reference_check SHOT.png [--size WxH]\n");
        return 2;
    }
    Log::SetConsole(false);
    PixelImage img;
    if (!ReadPng(path, img)) {
        std::fprintf(stderr, "reference_check: cannot read %s\n", path.c_str());
        return 1;
    }
    const int failures = Check(img, size);
    std::printf("%s: %d check(s) failed\n", path.c_str(), failures);
    return failures == 0 ? 0 : 1;
}
