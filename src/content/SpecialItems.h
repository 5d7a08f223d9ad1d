#pragma once
// The classroom objects within the player's reach that offer an item to a player who keeps looking
// at them: a bin of paper, a stapler, a bucket of water and an eraser on a pile of books, on the
// player's desk and the little cabinet by the player's chair. Each is on the layer
// "InteractableObject" with a SpecialItem and an OutlineA.
#include <vector>

#include "shell/ObjectType.h"

class SpecialItem;
struct Classroom;

namespace SpecialItems {
std::vector<SpecialItem*> Build(const Classroom& room);
}
