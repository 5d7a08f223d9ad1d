#pragma once
// Wires what the player sees and hears of hits and dangers in a chapter: the teacher's flash and
// the "+N" of every hit, the jolt of the punished view, the cue before she turns round, the "!"
// over her while a classmate's prank is on its way, and the held item and its cool-down on the
// throw button.
#include <vector>

#include "platform/core/GameObject.h"

class Player;
class Scene;
class Student;
struct ChapterHud;
struct Teacher;

namespace ChapterFeedback {
void Build(Scene& scene, const Teacher& teacher, const ChapterHud& hud, Player& player, GameObject* camera,
           const std::vector<Ref<Student>>& classmates);
}
