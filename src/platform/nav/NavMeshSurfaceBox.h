#pragma once
// A walkable floor: the top of this box (in the object's space, placed by its object) is part of
// the scene's navigation surface. A box turned off the upright (a ramp) walks on its top face,
// as long as that is no steeper than the build's slope limit.
#include "platform/nav/NavMeshBoxSource.h"

class NavMeshSurfaceBox : public NavMeshBoxSource {
private:
    void Collect(NavMeshInput& input) const override;
    const char* kind() const override { return "NavMeshSurfaceBox"; }
};
