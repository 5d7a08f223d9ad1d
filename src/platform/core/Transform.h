#pragma once
// Position, rotation and scale of a game object in its parent's space, and the hierarchy.
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

class GameObject;

enum class Space { World, Self };

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}

    GameObject& gameObject() const { return *gameObject_; }

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& s);
    Vector3 localEulerAngles() const { return quat::ToEuler(localRotation_); }
    void localEulerAngles(const Vector3& e) { localRotation(quat::Euler(e)); }

    // World placement.
    Vector3 position() const;
    void position(const Vector3& p);
    Quaternion rotation() const;
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return quat::ToEuler(rotation()); }
    void eulerAngles(const Vector3& e) { rotation(quat::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * vec::forward; }
    Vector3 right() const { return rotation() * vec::right; }
    Vector3 up() const { return rotation() * vec::up; }
    void forward(const Vector3& dir) { rotation(quat::LookRotation(dir)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1)); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec::up);
    void LookAt(const Transform& target, const Vector3& worldUp = vec::up) { LookAt(target.position(), worldUp); }
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void parent(Transform* p) { SetParent(p, true); }
    // worldPositionStays: keep the world placement (true) or the local one (false).
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for n children ahead, for a parent that takes and gives back objects during play.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Bumped on every change of this transform or an ancestor: lets systems skip unchanged poses.
    uint64_t version() const;
    // The same stamp, kept with the world matrix instead of gathered from the ancestors: for
    // callers that take the matrix anyway (the render system), it costs no walk up the parents.
    uint64_t worldVersion() const {
        localToWorldMatrix();
        return worldVersion_;
    }

private:
    friend class GameObject;
    void MarkDirty();
    void MarkWorldDirty();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{1.0f};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
    mutable uint64_t worldVersion_ = 0;  // version() as of the last world matrix
};
