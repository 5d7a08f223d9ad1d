/*
 * Toggles carving, reporting only real changes, and adds the world box to a build's input only
 * while carving.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/nav/NavMesh.h"

void NavMeshObstacle::carve(bool on) {
    if (carve_ == on) return;
    carve_ = on;
    Changed();
}

void NavMeshObstacle::Collect(NavMeshInput& input) const {
    if (!carve_) return;
    NavBox box;
    if (WorldBox(box)) input.obstacles.push_back(box);
}
