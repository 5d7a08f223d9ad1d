#pragma once
// Inside of the nav module: buffers NavCrowd and its agents share while stepping, sized once.
#include <DetourNavMesh.h>

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshData.h"

struct NavCrowd::Scratch {
    dtPolyRef path[kNavMaxPathPolys];
    float cornerVerts[NavAgent::kMaxCorners * 3];
    unsigned char cornerFlags[NavAgent::kMaxCorners];
    dtPolyRef cornerPolys[NavAgent::kMaxCorners];
};
