// Builds the Detour mesh with the usual Recast voxel pipeline, with two twists for our scenes:
// boxes go in as solid columns rather than triangles, and obstacles also cut their footprint out
// of the floor before erosion, so even a flat obstacle leaves a hole with an agent-radius margin.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"

namespace {

// Forwards Recast's own complaints to our log; they explain a failed build.
class BuildContext : public rcContext {
public:
    // True keeps logging enabled; with it off, rcContext would not call doLog at all.
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress and warning messages are dropped, so a build that works adds nothing from
        // Recast to the log.
        if (category == RC_LOG_ERROR)
            Log::Error(std::string("NavMesh: ") + std::string(msg, static_cast<size_t>(len)));
    }
};

// Recast allocates its objects through its own allocator, so each type needs its matching free
// function instead of delete. With these deleters every early return in Build releases what was
// made so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool ValidBox(const NavBox& b) {
    return Finite(b.center) && Finite(b.halfExtents) && std::isfinite(b.yawDegrees) && b.halfExtents.x > 0 &&
           b.halfExtents.y > 0 && b.halfExtents.z > 0;
}

// The box's footprint corners in the xz plane (y of each corner is the box bottom).
std::array<glm::vec3, 4> Footprint(const NavBox& b) {
    // With a yaw of 90 and half extents of 1 in x and 3 in z, c is 0 and s is 1, so ax is (0, 0,
    // -1) and az is (3, 0, 0): the footprint reaches 3 along world x and 1 along world z.
    const float r = glm::radians(b.yawDegrees);
    const float c = std::cos(r), s = std::sin(r);
    // Local x maps to (c, 0, -s) and local z to (s, 0, c): a +90 yaw turns forward into right.
    const glm::vec3 ax{c * b.halfExtents.x, 0, -s * b.halfExtents.x};
    const glm::vec3 az{s * b.halfExtents.z, 0, c * b.halfExtents.z};
    const glm::vec3 base{b.center.x, b.center.y - b.halfExtents.y, b.center.z};
    // The corners run in order round the rectangle. The polygon marking in Build needs that, as a
    // crossed order would not describe a convex shape.
    return {base - ax - az, base + ax - az, base + ax + az, base - ax + az};
}

struct Bounds {
    // Starting inside out lets the first point set both ends, and leaves valid() false when
    // nothing was added.
    glm::vec3 min{INFINITY};
    glm::vec3 max{-INFINITY};
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool valid() const { return min.x <= max.x && min.z <= max.z; }
};

// Adds the bottom and top corners of the turned box, so the bounds fit its real footprint and not
// its unrotated one.
void AddBoxBounds(Bounds& bounds, const NavBox& b) {
    for (const glm::vec3& p : Footprint(b)) {
        bounds.Add(p);
        bounds.Add(p + glm::vec3(0, 2 * b.halfExtents.y, 0));
    }
}

// Fills every cell whose centre lies inside the box with one solid span from its bottom to its top.
// A column, unlike the box's triangles, also blocks the floor inside a tall box such as a wall.
void AddBoxColumn(rcContext& ctx, rcHeightfield& hf, const NavBox& b, unsigned char area,
                  int mergeThreshold) {
    const float r = glm::radians(b.yawDegrees);
    const float c = std::cos(r), s = std::sin(r);
    // Half the footprint's diagonal covers the box at any yaw: half extents of 3 and 4 give 5. The
    // cell range from it is only a first cut, clamped to the grid, and the test in the loop
    // decides each cell.
    const float reach = std::sqrt(b.halfExtents.x * b.halfExtents.x + b.halfExtents.z * b.halfExtents.z);
    const int x0 = std::max(0, static_cast<int>(std::floor((b.center.x - reach - hf.bmin[0]) / hf.cs)));
    const int x1 =
        std::min(hf.width - 1, static_cast<int>(std::ceil((b.center.x + reach - hf.bmin[0]) / hf.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((b.center.z - reach - hf.bmin[2]) / hf.cs)));
    const int z1 =
        std::min(hf.height - 1, static_cast<int>(std::ceil((b.center.z + reach - hf.bmin[2]) / hf.cs)));
    const float bottom = (b.center.y - b.halfExtents.y - hf.bmin[1]) / hf.ch;
    const float top = (b.center.y + b.halfExtents.y - hf.bmin[1]) / hf.ch;
    // A box wholly below the field must stop here, because the clamps below would otherwise turn
    // it into a span one cell high at the very bottom.
    if (top < 0) return;
    // Rounding outwards makes the span cover the whole box: with cells 0.5 high, a box from 0.75
    // to 1.75 above the field's base gives 1.5 and 3.5, so the span runs from 1 to 4. Capping smin
    // one below the limit leaves room for smax to be at least one cell higher.
    const int smin = std::clamp(static_cast<int>(std::floor(bottom)), 0, RC_SPAN_MAX_HEIGHT - 1);
    const int smax = std::clamp(static_cast<int>(std::ceil(top)), smin + 1, RC_SPAN_MAX_HEIGHT);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = hf.bmin[0] + (x + 0.5f) * hf.cs - b.center.x;
            const float dz = hf.bmin[2] + (z + 0.5f) * hf.cs - b.center.z;
            // Undoes the yaw by projecting the offset onto the box axes used in Footprint. At a
            // yaw of 90, an offset of 2 along world x gives lx 0 and lz 2, so it is measured
            // against the box's z half extent.
            const float lx = dx * c - dz * s;
            const float lz = dx * s + dz * c;
            if (std::abs(lx) > b.halfExtents.x || std::abs(lz) > b.halfExtents.z) continue;
            // rcAddSpan merges overlapping spans in a column. When their tops differ by no more
            // than mergeThreshold cells the higher area value wins, so walkable beats null;
            // otherwise the span with the higher top decides.
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                      area, mergeThreshold);
        }
    }
}

}  // namespace

// The query goes first because it refers to the mesh. Both free functions accept null, so an
// object left half set up by a failed Build is released the same way.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Turns floor triangles and boxes into a single-tile Detour mesh: check the settings, gather the
// geometry, voxelise it, filter and erode the walkable cells, trace regions into polygons, then
// hand those to Detour. Bad settings and bad input items are replaced or skipped, while a failed
// stage logs an error and returns an empty NavMesh. The stages depend on their order, as each
// consumes what the one before it produced.
NavMesh NavMesh::Build(const NavMeshInput& input, const NavBuildSettings& settingsIn) {
    const auto started = std::chrono::steady_clock::now();
    NavBuildSettings settings = settingsIn;
    const NavBuildSettings defaults;
    auto positiveOr = [](float v, float fallback, const char* name) {
        if (std::isfinite(v) && v > 0) return v;
        Log::Warning(std::string("NavMesh: build setting ") + name + " must be positive, using the default");
        return fallback;
    };
    settings.cellSize = positiveOr(settings.cellSize, defaults.cellSize, "cellSize");
    settings.cellHeight = positiveOr(settings.cellHeight, defaults.cellHeight, "cellHeight");
    settings.agentHeight = positiveOr(settings.agentHeight, defaults.agentHeight, "agentHeight");
    settings.agentRadius = positiveOr(settings.agentRadius, defaults.agentRadius, "agentRadius");
    settings.agentClimb = positiveOr(settings.agentClimb, defaults.agentClimb, "agentClimb");
    // Written as a negated range test so that NaN, which fails every comparison, also ends up with
    // the default.
    if (!(settings.maxSlopeDegrees > 0 && settings.maxSlopeDegrees < 90)) {
        Log::Warning("NavMesh: maxSlopeDegrees must lie between 0 and 90, using the default");
        settings.maxSlopeDegrees = defaults.maxSlopeDegrees;
    }
    // Zero is allowed here, unlike the settings above, and means that no region is dropped for
    // being small.
    if (!(settings.minRegionArea >= 0)) settings.minRegionArea = defaults.minRegionArea;

    // Gather the floor triangles, dropping broken ones with a note rather than failing the scene.
    std::vector<float> verts;
    verts.reserve(input.vertices.size() * 3);
    // Copies every vertex, even broken ones, so the triangle indices still match. A non-finite
    // vertex does no harm to the bounds because no kept triangle refers to it.
    for (const glm::vec3& v : input.vertices) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // The y part of a unit normal is the cosine of the slope, so a larger value means a flatter
    // triangle. With a limit of 60 degrees the threshold is 0.5, and a slope of 30 degrees, at
    // about 0.87, passes.
    const float walkableCos = std::cos(glm::radians(settings.maxSlopeDegrees));
    Bounds bounds;
    int badTriangles = 0;
    if (input.indices.size() % 3 != 0)
        Log::Warning("NavMesh: floor index count is not a multiple of three; the last indices are ignored");
    for (size_t i = 0; i + 2 < input.indices.size(); i += 3) {
        const std::uint32_t a = input.indices[i], b = input.indices[i + 1], c = input.indices[i + 2];
        // The index checks must come first: the short circuit keeps Finite from reading beyond the
        // vertex array.
        if (a >= input.vertices.size() || b >= input.vertices.size() || c >= input.vertices.size() ||
            !Finite(input.vertices[a]) || !Finite(input.vertices[b]) || !Finite(input.vertices[c])) {
            ++badTriangles;
            continue;
        }
        const glm::vec3 n =
            glm::cross(input.vertices[b] - input.vertices[a], input.vertices[c] - input.vertices[a]);
        const float len = glm::length(n);
        if (!(len > 0)) continue;  // degenerate, nothing to stand on
        // Floors come from several builders with no agreed winding, so test the slope both ways.
        const bool flat = std::abs(n.y) / len >= walkableCos;
        tris.push_back(static_cast<int>(a));
        tris.push_back(static_cast<int>(b));
        tris.push_back(static_cast<int>(c));
        // Steep triangles stay in as unwalkable surface, so they still take up space and can block
        // the floor below them.
        areas.push_back(flat ? RC_WALKABLE_AREA : RC_NULL_AREA);
        bounds.Add(input.vertices[a]);
        bounds.Add(input.vertices[b]);
        bounds.Add(input.vertices[c]);
    }
    if (badTriangles > 0)
        Log::Warning("NavMesh: skipped " + std::to_string(badTriangles) +
                     " floor triangles with out-of-range indices or non-finite vertices");

    // These point into input, which stays unchanged for the whole call, so no boxes are copied.
    std::vector<const NavBox*> floorBoxes, obstacles;
    for (const NavBox& b : input.floorBoxes) {
        if (ValidBox(b)) {
            floorBoxes.push_back(&b);
            AddBoxBounds(bounds, b);
        } else {
            Log::Warning("NavMesh: skipped a floor box with non-positive or non-finite size");
        }
    }
    // Obstacles do not widen the bounds; parts of them outside the floor's grid are clipped later.
    for (const NavBox& b : input.obstacles) {
        if (ValidBox(b))
            obstacles.push_back(&b);
        else
            Log::Warning("NavMesh: skipped an obstacle box with non-positive or non-finite size");
    }
    // A valid floor box counts by itself, since its top is level, whereas triangles count only if
    // at least one passed the slope test.
    const bool anyWalkable =
        std::find(areas.begin(), areas.end(), RC_WALKABLE_AREA) != areas.end() || !floorBoxes.empty();
    if (!anyWalkable || !bounds.valid()) {
        Log::Error("NavMesh: no walkable geometry; the scene has no navigation surface");
        return {};
    }
    // Room above the highest floor for the head-clearance test; obstacles above it do not matter.
    bounds.max.y += settings.agentHeight + settings.cellHeight;

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than the real one. With cells 0.5 high, a height of 1.8 becomes 4 cells and a
    // climb of 0.7 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are turned into cell counts, hence the division by the cell's area: with a cell size
    // of 0.5, the merge area of 4 becomes 16 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(4.0f / (cfg.cs * cfg.cs));
    // Detour refuses polygons with more vertices than this, so Recast must not make larger ones.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, NavPtr(bounds.min));
    rcVcopy(cfg.bmax, NavPtr(bounds.max));
    // The grid size is rounded to the nearest cell, so a floor narrower than half a cell gets 0
    // and is refused below. A grid of 2000 by 2000 is exactly at the limit and still passes.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // One tile only: a room or a few needs nothing bigger, and huge input is a mistake worth stopping.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 4'000'000L) {
        Log::Error("NavMesh: floor bounds are empty or too large for one tile (" + std::to_string(cfg.width) +
                   " x " + std::to_string(cfg.height) + " cells)");
        return {};
    }

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("NavMesh: could not create the heightfield");
        return {};
    }
    // Skipped for a floor made only of boxes, which is valid input. The size of areas serves as
    // the triangle count, as it holds one entry per kept triangle.
    if (!tris.empty() &&
        !rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(input.vertices.size()), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        Log::Error("NavMesh: could not rasterize the floor");
        return {};
    }
    for (const NavBox* b : floorBoxes) AddBoxColumn(ctx, *solid, *b, RC_WALKABLE_AREA, cfg.walkableClimb);
    // Obstacles go in last: a merged span keeps the walkable flag only if the walkable part is on top.
    for (const NavBox* b : obstacles) AddBoxColumn(ctx, *solid, *b, RC_NULL_AREA, cfg.walkableClimb);

    // This filter can make low unwalkable spans walkable again when they are within a climb of
    // walkable ones. It runs before the ledge and headroom filters so that it cannot bring back
    // what they remove.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Log::Error("NavMesh: could not build the compact heightfield");
        return {};
    }
    // The compact field holds its own data, so the larger voxel field can be released before the
    // remaining stages allocate theirs.
    solid.reset();

    // Footprints are cut before erosion so the margin around them comes out right.
    for (const NavBox* b : obstacles) {
        // The columns alone are not enough: an obstacle whose top is within a climb of the floor
        // can merge into it as walkable, or be made walkable by the first filter. This cut takes
        // that area away whatever happened earlier.
        const auto fp = Footprint(*b);
        float poly[12];
        for (int i = 0; i < 4; ++i) rcVcopy(&poly[i * 3], NavPtr(fp[static_cast<size_t>(i)]));
        // Reaching one climb below the box also cuts the floor under an obstacle that hovers
        // slightly. With its bottom at 0.5 and a climb of 0.4, floor from 0.1 upwards is cut.
        const float bottom = b->center.y - b->halfExtents.y - settings.agentClimb;
        const float top = b->center.y + b->halfExtents.y;
        rcMarkConvexPolyArea(&ctx, poly, 4, bottom, top, RC_NULL_AREA, *chf);
    }
    // The order is fixed: erosion changes which cells are walkable, the distance field is measured
    // on the result, and the regions are grown from that field. The border size of 0 fits a single
    // tile, which has no neighbours to join.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::Error("NavMesh: could not build regions");
        return {};
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        Log::Error("NavMesh: could not build contours");
        return {};
    }
    // Shared by two checks, as the surface can turn out empty either when contours are traced or
    // when polygons are made from them.
    constexpr const char* kNothingLeft =
        "NavMesh: no walkable area is left once obstacles and the agent radius are taken off";
    if (cset->nconts == 0) {
        Log::Error(kNothingLeft);
        return {};
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        Log::Error("NavMesh: could not build polygons");
        return {};
    }
    if (pmesh->npolys == 0) {
        Log::Error(kNothingLeft);
        return {};
    }
    // Adds height samples inside the polygons, taken from the compact field, which therefore has
    // to live until this point.
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Log::Error("NavMesh: could not build the height detail");
        return {};
    }
    // The query filter accepts polygons by flag and not by area, so a polygon left at 0 would be
    // ignored by every search that uses it.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

    // The arrays here are borrowed from pmesh and dmesh, so both must stay alive until
    // dtCreateNavMeshData has packed them into its own block. Fields that are not set stay zero,
    // which means no off-mesh links.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, not in the cell counts that cfg holds.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    // The polygon vertices are stored as cell offsets from this corner, so it has to come from the
    // same mesh.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        Log::Error("NavMesh: could not create the Detour mesh data");
        return {};
    }

    // Owning the mesh and query from here on means that a failure below frees them through the
    // destructor.
    auto data = std::make_shared<NavMeshData>();
    data->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA passes navData to the mesh, which frees it along with the tile; after
    // success it must not be freed here.
    if (!data->mesh || dtStatusFailed(data->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);  // the mesh only owns the data once init succeeded
        Log::Error("NavMesh: could not initialise the Detour mesh");
        return {};
    }
    data->query = dtAllocNavMeshQuery();
    // 2048 caps the nodes one search may use, and a search that runs out gives a partial result.
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, 2048))) {
        Log::Error("NavMesh: could not initialise the mesh query");
        return {};
    }
    data->filter.setIncludeFlags(kNavWalkFlag);
    data->filter.setExcludeFlags(0);
    // Keeps the corrected settings, so readers see the values the mesh was really built with.
    data->settings = settings;
    data->polygonCount = pmesh->npolys;
    // Measured from the top of Build, so it covers gathering the input and setting up the query as
    // well as the Recast stages.
    data->buildMilliseconds =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();

    NavMesh result;
    result.data_ = std::move(data);
    return result;
}
