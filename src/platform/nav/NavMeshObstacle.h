#pragma once
// A box agents cannot walk through (a desk, a wall). While carving it cuts its footprint, plus the
// agents' radius, out of the surface below, up to head height. A box that does not carve leaves the
// surface whole: agents do not steer round boxes by themselves, so it is only a marker then.
#include "platform/nav/NavMeshBoxSource.h"

class NavMeshObstacle : public NavMeshBoxSource {
public:
    bool carve() const { return carve_; }
    void carve(bool on);

private:
    void Collect(NavMeshInput& input) const override;
    const char* kind() const override { return "NavMeshObstacle"; }

    bool carve_ = true;
};
