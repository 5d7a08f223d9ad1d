#pragma once
// What a hit on the teacher sounds like, by what struck her: a paper ball thumps, a paper clip
// tinks, a water balloon splashes. Every kind of prank object maps to one of eight sounds.
#include <array>
#include <string_view>

#include "shell/ObjectType.h"

enum class HitSoundKind { Paper, Metal, Water, Fur, Buzz, Zap, Squelch, Fire };

inline constexpr int kHitSoundKindCount = 8;

HitSoundKind HitSoundKindOf(ObjectType type);
// The clip's name: "hit_paper" ... "hit_fire".
std::string_view HitSoundClip(HitSoundKind kind);
inline std::string_view HitSoundClip(ObjectType type) {
    return HitSoundClip(HitSoundKindOf(type));
}
