/*
 * Maps an object kind to a sound kind and that to a clip name; both steps fall back to the paper
 * sound, so a hit has a clip name even for a value outside the enumerations.
 */
#include "shell/HitSoundKind.h"

HitSoundKind HitSoundKindOf(ObjectType type) {
    switch (type) {
        case ObjectType::PaperBall:
        case ObjectType::Eraser:  // a soft, dry thud like the paper's
            return HitSoundKind::Paper;
        case ObjectType::PaperClip:
            return HitSoundKind::Metal;
        case ObjectType::WaterBall:
            return HitSoundKind::Water;
        case ObjectType::Mouse:
            return HitSoundKind::Fur;
        case ObjectType::BeeHive:
            return HitSoundKind::Buzz;
        case ObjectType::ElectricGun:
            return HitSoundKind::Zap;
        case ObjectType::Diaper:
        case ObjectType::Poison:
            return HitSoundKind::Squelch;
        case ObjectType::FireBox:
            return HitSoundKind::Fire;
    }
    return HitSoundKind::Paper;  // a value outside the ten: the plainest hit
}

std::string_view HitSoundClip(HitSoundKind kind) {
    // Indexed by enumerator value, so the order must follow HitSoundKind: Squelch is 6 and picks
    // "hit_squelch".
    static constexpr std::array<std::string_view, kHitSoundKindCount> kClips = {
        "hit_paper", "hit_metal", "hit_water", "hit_fur", "hit_buzz", "hit_zap", "hit_squelch", "hit_fire"};
    // A negative value turns into a huge index and fails the bound check too.
    const auto i = static_cast<size_t>(kind);
    return i < kClips.size() ? kClips[i] : kClips[0];
}
