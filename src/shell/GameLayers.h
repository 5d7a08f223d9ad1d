#pragma once
// The game's own object layers, after the engine's built-in ones. The scenes put objects on them
// by number; the names are registered with the engine at start-up (RegisterGameContent).
#include <array>
#include <string_view>

namespace GameLayers {
inline constexpr int Ground = 8;               // walkable floors: a landed mouse runs off on them
inline constexpr int Player = 9;               // every classmate: the player's greeting look finds them
inline constexpr int InteractableObject = 10;  // special items the player's look ray picks up
inline constexpr int Student = 11;
inline constexpr int Boss = 12;  // the teacher

struct Named {
    int layer;
    std::string_view name;
};
inline constexpr std::array<Named, 5> kAll = {{
    {Ground, "Ground"},
    {Player, "Player"},
    {InteractableObject, "InteractableObject"},
    {Student, "Student"},
    {Boss, "Boss"},
}};
}  // namespace GameLayers
