// render_reference [--check] OUT.png
// Renders the reference scene to OUT.png; with --check, reads the file back and verifies that
// the picture shows what the scene contains, exiting non-zero when it does not.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ReferenceScene.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/PixelImage.h"
#include "platform/render/gl/RenderDevice.h"

namespace {

// Average colour of a small square around a UI pixel (bottom-left origin) of a top-down image.
RenderColor Sample(const PixelImage& img, glm::vec2 ui, int radius = 2) {
    const int cx = static_cast<int>(std::floor(ui.x));
    const int cy = img.height - 1 - static_cast<int>(std::floor(ui.y));
    RenderColor sum(0.0f);
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const uint8_t* p = img.At(x, y);
            sum += RenderColor(p[0], p[1], p[2], p[3]) / 255.0f;
            ++n;
        }
    }
    return n ? sum / static_cast<float>(n) : RenderColor(-1.0f);
}

float Luma(const RenderColor& c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}
float Difference(const RenderColor& a, const RenderColor& b) {
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}
RenderColor Chroma(const RenderColor& c) {
    const float sum = c.x + c.y + c.z;
    return sum > 1e-4f ? RenderColor(c.x / sum, c.y / sum, c.z / sum, 1) : RenderColor(0);
}
std::string Show(const RenderColor& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f %.2f %.2f)", c.x, c.y, c.z);
    return buf;
}

// Pixels of `rect` (UI space) within `tolerance` of `colour`, and the luma range seen there.
struct AreaStats {
    int matching = 0, total = 0;
    float lumaMin = 1, lumaMax = 0;
};
AreaStats Scan(const PixelImage& img, const Rect& rect, const RenderColor& colour, float tolerance) {
    AreaStats s;
    const int x0 = std::max(0, static_cast<int>(rect.x)),
              x1 = std::min(img.width, static_cast<int>(rect.xMax()));
    const int y0 = std::max(0, static_cast<int>(rect.y)),
              y1 = std::min(img.height, static_cast<int>(rect.yMax()));
    for (int uy = y0; uy < y1; ++uy) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = img.At(x, img.height - 1 - uy);
            const RenderColor c = RenderColor(p[0], p[1], p[2], 255) / 255.0f;
            ++s.total;
            if (Difference(c, colour) <= tolerance) ++s.matching;
            s.lumaMin = std::min(s.lumaMin, Luma(c));
            s.lumaMax = std::max(s.lumaMax, Luma(c));
        }
    }
    return s;
}

int Check(const std::string& path, const ReferenceExpectations& e, glm::ivec2 size) {
    PixelImage img;
    if (!ReadPng(path, img)) return 1;
    int failures = 0;
    const auto report = [&](bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        if (!ok) ++failures;
    };
    report(img.width == size.x && img.height == size.y,
           "image is " + std::to_string(img.width) + "x" + std::to_string(img.height));
    if (img.empty()) return 1;

    // Not blank: a real frame has many distinct colours spread over a wide brightness range.
    const AreaStats whole =
        Scan(img, {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)}, RenderColor(0), 0.0f);
    {
        std::vector<bool> seen(1 << 15);
        int distinct = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            const int key = (img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3);
            if (!seen[key]) {
                seen[key] = true;
                ++distinct;
            }
        }
        report(distinct > 200 && whole.lumaMax - whole.lumaMin > 0.5f,
               "not blank: " + std::to_string(distinct) + " distinct colours");
    }

    for (const ColourProbe& p : e.probes) {
        const RenderColor got = Sample(img, p.pixel);
        report(Difference(got, p.expected) <= p.tolerance,
               p.what + ": expected " + Show(p.expected) + ", got " + Show(got));
    }

    // Same floor (same hue), only darker: not some other object that happens to be there.
    const RenderColor shadow = Sample(img, e.floorShadow, 3), open = Sample(img, e.floorOpen, 3);
    report(Luma(shadow) < 0.8f * Luma(open) && Difference(Chroma(shadow), Chroma(open)) < 0.05f,
           "floor darker in the box's shadow " + Show(shadow) + " than in the open " + Show(open));

    const AreaStats text = Scan(img, e.textRect, e.textColour, 0.1f);
    report(text.matching > text.total / 50 && text.lumaMax - text.lumaMin > 0.6f,
           "text region has crisp high-contrast glyphs: " + std::to_string(text.matching) + " of " +
               std::to_string(text.total) + " pixels text-coloured");

    const AreaStats rim = Scan(img, e.outlineArea, e.outlineColour, 0.12f);
    report(rim.matching > 150,
           "outline colour around the selected box: " + std::to_string(rim.matching) + " pixels");

    const RenderColor corner = Sample(img, e.buttonCorner, 0);
    report(Difference(corner, e.buttonColour) > 0.25f, "button corner is rounded off " + Show(corner));

    std::printf("%s: %d check(s) failed\n", path.c_str(), failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (!a.empty() && a[0] != '-' && out.empty()) {
            out = a;
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: render_reference [--check] OUT.png\n");
        return 2;
    }

    RenderDeviceOptions opts;
    opts.title = "render reference";
    opts.hidden = true;
    opts.resizable = false;
    opts.vsync = false;
    // Kept until the process ends on purpose: unloading the GL driver at exit only costs time,
    // and under LeakSanitizer it makes the driver's own globals look leaked.
    static RenderDevice* device = RenderDevice::Create(opts).release();
    if (!device) return 1;
    auto renderer = GLRenderer::Create(*device);
    if (!renderer) return 1;

    RenderFrame frame;
    const ReferenceExpectations expect = BuildReferenceScene(*renderer, frame);
    renderer->Render(frame);
    if (!renderer->SavePng(out)) return 1;
    return check ? Check(out, expect, renderer->DrawableSize()) : 0;
}
