#pragma once
// The classroom objects within the player's reach, one per item kind, that run the look ring down
// while the player keeps looking at them: a bin of paper, a stapler, a bucket of water and an
// eraser on a pile of books, on the player's desk and the little cabinet by the player's chair.
// Each is on the layer "InteractableObject" with a SpecialItem and an OutlineA.
#include <vector>

#include "shell/ObjectType.h"

class SpecialItem;
struct Classroom;

namespace SpecialItems {
std::vector<SpecialItem*> Build(const Classroom& room);
}
