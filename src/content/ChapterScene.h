#pragma once
// The chapter scenes "Chapter 1" to "Chapter 4" and the boss-fight rooms "Boss Fighter 1" to "4".
class Scene;

namespace ChapterScene {
inline constexpr int kChapters = 4;
inline constexpr int kClassmates = 8;

// One classroom game: the room, the teacher (the monkey in chapter 2), eight classmates, the
// player's pupil, the pools, the item catalogue, the HUD and the chapter controller.
void Build(Scene& scene, int chapter);
// The boss fight's room (BossFightScene).
void BuildBossFight(Scene& scene, int chapter);
}  // namespace ChapterScene
