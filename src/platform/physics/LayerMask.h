#pragma once
// The 32 object layers by name. The engine's built-in layers are known from the start; a game
// registers its own at start-up. A mask is a bit set of layers (bit n = layer n).
#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Unknown names are reported and left out of the mask.
    static int GetMask(std::initializer_list<std::string_view> names);

    // Names a free layer slot (8 and up) and returns it; an existing name returns its layer.
    // -1 (and an error line) when all 32 are taken or the name is empty.
    static int RegisterLayer(std::string_view name);
    // Names a specific slot; false (and an error line) for a bad index or a name taken elsewhere.
    static bool RegisterLayer(int layer, std::string_view name);
    // Back to the built-in layers only (tests).
    static void ResetToDefaults();

    int value = 0;
};

// The engine's built-in layers; 8 and up are free for the game's own.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
}  // namespace Layers
