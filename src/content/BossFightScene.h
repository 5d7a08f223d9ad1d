#pragma once
// The boss-fight rooms "Boss Fighter 1" to "4": the chapter's classroom cleared for a fight (the
// pupils' desks pushed against the side walls), loose objects on the floor and the furniture, two
// special spots (a bee hive and an electric gun), the teacher who walks in and turns into the boss
// (the monkey in chapter 2) with her club and rockets, four AI pupils, the player's fighter with its
// first-person camera and hands, the cut-scene and spectator cameras, the fight's HUD and its
// coordinator.
class Scene;

namespace BossFightScene {
inline constexpr int kPupils = 4;
// Her hit points here: 34 hits at 5 a hit, a fight of a few minutes with the room's pupils helping.
inline constexpr int kBossHP = 170;
inline constexpr float kThrowImpulse = 4.f;  // N·s on a 0.5 kg object: 8 m/s, across the room
void Build(Scene& scene, int chapter);
}  // namespace BossFightScene
