#pragma once
// What NavMeshSurfaceBox and NavMeshObstacle share: a box in the object's own space that the
// scene's NavigationSystem turns into the navigation surface while the component is enabled.
// Changing the box, its object's placement or the enabled state rebuilds the surface the next
// time it is needed (one build however many boxes changed in between).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class NavigationSystem;
struct NavBox;
struct NavMeshInput;

class NavMeshBoxSource : public Component {
public:
    ~NavMeshBoxSource() override;

    // Centre and full size in the object's space. Non-finite or negative values are refused.
    const Vector3& center() const { return center_; }
    void center(const Vector3& c);
    const Vector3& size() const { return size_; }
    void size(const Vector3& s);

    void OnEnable() override;
    void OnDisable() override;

protected:
    NavMeshBoxSource() = default;
    // Tells the system to rebuild (a property of the box changed).
    void Changed();
    // The world box, upright and turned about +y only, that encloses this box as its object places it.
    // False (with a warning) when it has no extent.
    bool WorldBox(NavBox& out) const;
    // True when the box's own up axis is the world's: it can go in as a box rather than as faces.
    bool Upright() const;
    // The face whose outward side looks most upwards, as world corners in order round the face.
    void TopFace(Vector3 corners[4]) const;

private:
    friend class NavigationSystem;
    // Adds this box to what the surface is built from.
    virtual void Collect(NavMeshInput& input) const = 0;
    virtual const char* kind() const = 0;

    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
    NavigationSystem* system_ = nullptr;
    size_t systemIndex_ = 0;
    uint64_t builtVersion_ = 0;  // transform version the current surface was built with
};
