/*
 * Converts kinds to and from names and numbers through one table whose positions are the
 * enumerator values.
 */
#include "shell/ObjectType.h"

#include <array>

namespace {
// Must stay in enumerator order: Mouse is 4 and reads the fifth name.
constexpr std::array<std::string_view, kObjectTypeCount> kNames = {
    "PaperBall", "PaperClip",   "Eraser", "WaterBall", "Mouse",
    "BeeHive",   "ElectricGun", "Diaper", "FireBox",   "Poison",
};
}  // namespace

std::string_view ObjectTypeName(ObjectType type) {
    const auto v = static_cast<int32_t>(type);
    if (v < 0 || v >= kObjectTypeCount) return "Unknown";
    return kNames[static_cast<size_t>(v)];
}

std::optional<ObjectType> ObjectTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ObjectType>(i);
    return std::nullopt;
}

std::optional<ObjectType> ObjectTypeFromValue(int64_t value) {
    // Checked at 64 bits, before narrowing could turn 4294967296 into 0, a PaperBall.
    if (value < 0 || value >= kObjectTypeCount) return std::nullopt;
    return static_cast<ObjectType>(value);
}
