#pragma once
// Icons drawn in code: the teacher's five mood faces and their round backgrounds, the coin, the
// gear of the settings button, the item panel's pictures of the ten kinds of prank object and its
// arrow. Painted with soft edges into RGBA pixels.
#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Texture.h"
#include "shell/ObjectType.h"

class IconCanvas {
public:
    IconCanvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }

    // Coordinates in pixels from the top-left; colours blend over what is there.
    void Disc(float cx, float cy, float r, const Color& c);
    void Ellipse(float cx, float cy, float rx, float ry, const Color& c);
    void Ring(float cx, float cy, float r, float thickness, const Color& c);
    void Line(float x0, float y0, float x1, float y1, float thickness, const Color& c);
    // An arc of the circle, angles in degrees from +x turning towards +y (down the image).
    void Arc(float cx, float cy, float r, float fromDeg, float toDeg, float thickness, const Color& c);
    void Rect(float x0, float y0, float x1, float y1, float radius, const Color& c);

    TexturePtr ToTexture(std::string name) const;

private:
    template <class Coverage>
    void Paint(float x0, float y0, float x1, float y1, const Color& c, Coverage coverage);

    int w_, h_;
    std::vector<uint8_t> rgba_;
};

namespace IconArt {
inline constexpr int kMoodCount = 5;
// Calm, Irritated, Angry, Furious, Insane (the HUD's mood order).
TexturePtr MoodFace(int mood);
TexturePtr MoodBackground(int mood);
TexturePtr Coin();
TexturePtr Gear();
// The item panel's picture of a kind; a plain question mark for a value outside the ten.
TexturePtr Item(ObjectType type);
// A white arrow pointing right, for the item panel's open/close tab.
TexturePtr Arrow();
}  // namespace IconArt
