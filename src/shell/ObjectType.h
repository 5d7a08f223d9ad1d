#pragma once
// The ten kinds of prank object. The names are also analytics event suffixes ("SELECT_TOOL_PaperBall"),
// so they are spelled exactly as the enumerators.
#include <cstdint>
#include <optional>
#include <string_view>

enum class ObjectType : int32_t {
    PaperBall = 0,
    PaperClip = 1,
    Eraser = 2,
    WaterBall = 3,
    Mouse = 4,
    BeeHive = 5,
    ElectricGun = 6,
    Diaper = 7,
    FireBox = 8,
    Poison = 9,
};

inline constexpr int kObjectTypeCount = 10;

// "PaperBall" ... "Poison"; "Unknown" for a value outside the enumeration.
std::string_view ObjectTypeName(ObjectType type);
// Exact, case-sensitive name; nothing for an unknown name.
std::optional<ObjectType> ObjectTypeFromName(std::string_view name);
// 0 to 9; nothing outside that range.
std::optional<ObjectType> ObjectTypeFromValue(int64_t value);
