// Ray casts and overlap tests against one world.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"

namespace {

// Far enough for any room; Bullet needs finite end points.
constexpr float kMaxRayLength = 1e5f;

// The end points are in world space and length is the distance between them, already capped by
// MakeRay, so hit distances measured along the unit direction can be compared with it directly.
struct Ray {
    btVector3 from, to;
    float length;
};

// False for rays that cannot hit anything: zero length, no direction, or not finite.
bool MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance, Ray& ray) {
    // An infinite maxDistance is the normal default and passes; only NaN is turned away here,
    // because it would slip through the std::min below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Warning("Physics: a ray with a position or direction that is not finite hits nothing");
        return false;
    }
    const float len = glm::length(direction);
    // A direction this short has no usable heading, and dividing by its length would blow up.
    if (!(maxDistance > 0) || len < 1e-12f) return false;
    // Direction (0, 0, 2) with maxDistance 10 gives len 2 and an end point 10 units along z: the
    // direction's own length does not scale the ray. Infinity becomes 1e5.
    ray.length = std::min(maxDistance, kMaxRayLength);
    ray.from = ToBt(origin);
    ray.to = ToBt(origin + direction / len * ray.length);
    return true;
}

// Our shapes are boxes, spheres and capsules (or compounds of them): solved exactly here, which is
// both more precise and several times cheaper than Bullet's general convex cast.
struct PrimitiveHit {
    float t;
    btVector3 normal;  // world space
};

// Solves t * t + 2 * b * t + cc = 0 for the nearer root, which holds only for a unit d. From (0,
// 0, -5) along +z at a unit sphere in the origin: cc = 24, b = -5, disc = 1, so t = 5 - 1 = 4 and
// the normal is (0, 0, -1).
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float& t, btVector3& n) {
    const btVector3 oc = o - c;
    const float cc = oc.dot(oc) - r * r;
    if (cc <= 0) return false;  // starts inside
    const float b = oc.dot(d);
    const float disc = b * b - cc;
    // The origin is outside by now, so b > 0 means the whole sphere lies behind it; a negative
    // disc means the line passes by.
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    n = (oc + d * t) / r;
    return true;
}

// In the shape's own frame; `d` is a unit vector.
bool RayLocal(const btCollisionShape* shape, const btVector3& o, const btVector3& d, float& t, btVector3& n) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Like the sphere and the capsule, a box does not report a ray that starts inside it
            // or on its surface.
            if (std::abs(o.x()) <= h.x() && std::abs(o.y()) <= h.y() && std::abs(o.z()) <= h.z())
                return false;
            // Intersects the ray with three slabs and keeps the common interval. With h = (1, 1,
            // 1), o = (-3, 0.5, 0) and d = (1, 0, 0), x gives 2 to 4, while y and z are parallel
            // and inside, so t = 2 and the normal is (-1, 0, 0).
            float tmin = -SIMD_INFINITY, tmax = SIMD_INFINITY;
            int axis = -1;
            float sign = 0;
            for (int i = 0; i < 3; ++i) {
                // Parallel to this pair of faces: outside them nothing can be hit, between them
                // the slab sets no limit. Dividing by d[i] must be avoided either way.
                if (std::abs(d[i]) < 1e-12f) {
                    if (std::abs(o[i]) > h[i]) return false;
                    continue;
                }
                float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
                float s = -1;
                // Travelling towards negative, the ray enters through the positive face, so the
                // interval is turned round and the normal points to plus.
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1;
                }
                // The slab entered last is the face that is hit, so its axis and sign make the
                // normal.
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = s;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            // A negative entry distance means that the box lies behind the origin.
            if (axis < 0 || tmin < 0) return false;
            t = tmin;
            n = btVector3(0, 0, 0);
            n[axis] = sign;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(),
                             t, n);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(shape);
            const int up = cap->getUpAxis();
            const float r = cap->getRadius(), hh = cap->getHalfHeight();
            // Inside: within r of the core segment.
            btVector3 q(0, 0, 0);
            // The closest point to the origin on the segment between the two cap centres.
            q[up] = std::clamp(o[up], -hh, hh);
            if ((o - q).length2() <= r * r) return false;
            bool hit = false;
            float best = SIMD_INFINITY;
            btVector3 po = o, pd = d;
            // With the axis component removed, the side becomes a circle in a plane. pd is no
            // longer a unit vector, which is why a stays in the quadratic.
            po[up] = 0;
            pd[up] = 0;
            const float a = pd.dot(pd);
            // A ray along the axis cannot meet the side and is left to the caps.
            if (a > 1e-12f) {
                const float b = po.dot(pd), c = po.dot(po) - r * r;
                const float disc = b * b - a * c;
                if (disc >= 0) {
                    const float tc = (-b - std::sqrt(disc)) / a;
                    const float y = o[up] + d[up] * tc;
                    // The side exists only between the cap centres; beyond them the end spheres
                    // below decide.
                    if (tc >= 0 && std::abs(y) <= hh) {
                        best = tc;
                        n = (po + pd * tc) / r;
                        hit = true;
                    }
                }
            }
            // Whole spheres are tested, but a hit on a half buried in the cylinder comes after the
            // side's hit and loses to best. With r = 0.5, hh = 1 and y up, a ray from (2, 1.2, 0)
            // along -x misses the side (1.2 > 1) and meets the top sphere at about t = 1.54.
            for (float end : {-hh, hh}) {
                btVector3 c(0, 0, 0);
                c[up] = end;
                float ts;
                btVector3 ns;
                if (RaySphere(o, d, c, r, ts, ns) && ts < best) {
                    best = ts;
                    n = ns;
                    hit = true;
                }
            }
            t = best;
            return hit;
        }
        default:
            return false;
    }
}

// Calls `found(childIndex, t, worldNormal)` for every primitive of the object the ray meets within
// `length`.
template <class Found>
void RayObject(const btCollisionObject* obj, const btVector3& from, const btVector3& dir, float length,
               Found&& found) {
    const btCollisionShape* shape = obj->getCollisionShape();
    const btTransform& xf = obj->getWorldTransform();
    // The transforms only rotate and move, so a distance in the shape's frame equals the distance
    // in the world; just the normal has to be turned back.
    auto one = [&](const btCollisionShape* s, const btTransform& sx, int index) {
        const btMatrix3x3& basis = sx.getBasis();
        const btVector3 o = (from - sx.getOrigin()) * basis;  // v * M is transpose(M) * v
        const btVector3 d = dir * basis;
        float t;
        btVector3 n;
        if (RayLocal(s, o, d, t, n) && t <= length) found(index, t, basis * n);
    };
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // The index passed on is the child's place in the compound, the same number RebuildBody
        // stored as childIndex, so that the hit can be traced to its collider.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            one(compound->getChildShape(i), xf * compound->getChildTransform(i), i);
    } else {
        // A plain shape has no children, which -1 stands for.
        one(shape, xf, -1);
    }
}

// Bullet walks its broadphase for us; each candidate is solved in needsCollision and never handed
// back to Bullet's own narrow phase.
struct RayWalk final : btCollisionWorld::RayResultCallback {
    RayWalk(const Ray& r, QueryFilter f, std::vector<RaycastHit>* all) : ray(r), filter(f), hits(all) {
        // MakeRay lets no zero length through, so this division gives a unit vector, as RaySphere
        // and RayLocal require.
        dir = (ray.to - ray.from) / ray.length;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Rejects whole objects before any geometry is solved; Accepts below judges the single
        // collider once the child index has named it.
        if (!filter.MayAccept(obj)) return false;
        RayObject(obj, ray.from, dir, hits ? ray.length : bestT, [&](int index, float t, const btVector3& n) {
            Collider* c = PhysicsAccess::ColliderOf(obj, index);
            if (!c || !filter.Accepts(*c)) return;
            if (hits) {
                // Entries arrive in broadphase order, one for each primitive met; RaycastAll sorts
                // them afterwards.
                PhysicsAccess::FillHit(hits->emplace_back(), ToGlm(ray.from + dir * t), ToGlm(n.normalized()),
                                       t, c);
            } else if (t < bestT) {
                bestT = t;
                bestNormal = n;
                best = c;
            }
        });
        return false;
    }
    // Pure virtual in Bullet's base class, so it has to exist although needsCollision keeps
    // results from getting here.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }

    // Held by reference: the ray must outlive the walk, as the callers' locals do.
    const Ray& ray;
    QueryFilter filter;
    // Null selects the search for one nearest hit; otherwise hits are gathered here.
    std::vector<RaycastHit>* hits;
    btVector3 dir;
    // Mutable because Bullet declares needsCollision const, and that is where the results are
    // written.
    mutable float bestT = SIMD_INFINITY;
    mutable btVector3 bestNormal{0, 0, 0};
    mutable Collider* best = nullptr;
};

// Gathers the colliders behind the contact points of a contactTest. One collider can be added
// several times, once per point, so callers finish with SortUnique.
struct Overlaps final : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* q, QueryFilter f, std::vector<Collider*>& o)
        : query(q), filter(f), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap that Bullet reports ahead of a touch; exactly zero still
        // counts as touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the query object on either side, and the child index has to come from the
        // same side as the other object.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsAccess::ColliderOf(other, firstIsQuery ? index1 : index0);
        if (c && filter.Accepts(*c)) out.push_back(c);
        return 0;
    }
    const btCollisionObject* query;
    QueryFilter filter;
    std::vector<Collider*>& out;
};

// The order is by address, so it carries no meaning for the caller.
void SortUnique(std::vector<Collider*>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

// The caller's hit is written only when the result is true.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return false;
    PrepareQuery();
    RayWalk walk(ray, QueryFilter{layerMask, ResolveTriggers(triggers)}, nullptr);
    impl_->world.rayTest(ray.from, ray.to, walk);
    if (!walk.best) return false;
    PhysicsAccess::FillHit(hit, ToGlm(ray.from + walk.dir * walk.bestT), ToGlm(walk.bestNormal.normalized()),
                           walk.bestT, walk.best);
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the ray is checked, so a rejected ray leaves an empty list and not old hits.
    hits.clear();
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return 0;
    PrepareQuery();
    RayWalk walk(ray, QueryFilter{layerMask, ResolveTriggers(triggers)}, &hits);
    impl_->world.rayTest(ray.from, ray.to, walk);
    // Hits at equal distances come in no fixed order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance() < b.distance(); });
    return static_cast<int>(hits.size());
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers) {
    // The whole ray is cast into a scratch list whose capacity stays for the next call. With 5
    // hits and room for 3, the 3 nearest are copied and 3 is returned; unused results keep their
    // old content.
    const int n = RaycastAll(origin, direction, rayScratch_, maxDistance, layerMask, triggers);
    const size_t count = std::min(results.size(), static_cast<size_t>(n));
    std::copy_n(rayScratch_.begin(), count, results.begin());
    return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                int layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Warning("Physics.OverlapSphere: centre and radius must be finite and the radius not negative");
        return 0;
    }
    PrepareQuery();
    // A zero radius is allowed and becomes a tiny sphere that acts as a point.
    btSphereShape sphere(std::max(radius, 1e-6f));
    // Lives on the stack and is never added to the world; contactTest only needs its shape and
    // pose.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(ToBt(center, quat::identity));
    Overlaps cb(&query, QueryFilter{layerMask, ResolveTriggers(triggers)}, out);
    impl_->world.contactTest(&query, cb);
    SortUnique(out);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             std::vector<Collider*>& out, int layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    if (!Finite(center) || !Finite(halfExtents) || !Finite(orientation)) {
        Log::Warning("Physics.OverlapBox: centre, half extents and orientation must be finite");
        return 0;
    }
    PrepareQuery();
    // Negative extents are mirrored and a flat side gets a minimal thickness, so a box of half
    // size (1, 0, 1) still works as a sheet.
    const Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-6f));
    btBoxShape box(ToBt(half));
    // The margin has to stay below the thinnest half extent. A half height of 0.02 gives 0.01,
    // while anything from 0.08 up keeps 0.04. The outer size of the box does not change.
    box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(ToBt(center, glm::normalize(orientation)));
    Overlaps cb(&query, QueryFilter{layerMask, ResolveTriggers(triggers)}, out);
    impl_->world.contactTest(&query, cb);
    SortUnique(out);
    return static_cast<int>(out.size());
}
