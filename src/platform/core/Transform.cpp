#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"

namespace {
// Only ever grows, so a version kept from before a reset never matches a new change.
struct TransformVersions {
    static constexpr bool kKeptOnReset = true;
    uint64_t last = 0;
};
}  // namespace

void Transform::MarkDirty() {
    version_ = ++ProcessState::Part<TransformVersions>().last;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // A clean transform always has clean ancestors (evaluating it evaluates them), so a dirty one
    // has dirty descendants already: stop there.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkWorldDirty();
}

uint64_t Transform::version() const {
    // A parent's move changes every descendant's world pose; take the newest stamp up the chain.
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = v > p->version_ ? v : p->version_;
    return v;
}

void Transform::localPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::localRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::localScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

namespace {
// a * b for matrices whose last row is (0, 0, 0, 1), as every placement matrix's is: the terms
// left out only ever add zeros, so the result is the full product's.
Matrix4x4 PlacementProduct(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int j = 0; j < 3; ++j) r[j] = a[0] * b[j].x + a[1] * b[j].y + a[2] * b[j].z;
    r[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return r;
}
}  // namespace

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Translation * rotation * scale, written out: the scaled rotation columns and the position.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const Matrix4x4 local(Vector4(r[0] * localScale_.x, 0), Vector4(r[1] * localScale_.y, 0),
                              Vector4(r[2] * localScale_.z, 0), Vector4(localPosition_, 1));
        if (parent_) {
            world_ = PlacementProduct(parent_->localToWorldMatrix(), local);
            // A change anywhere up the chain marks this one dirty, so the parent's stamp is current.
            worldVersion_ = std::max(version_, parent_->worldVersion_);
        } else {
            world_ = local;
            worldVersion_ = version_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::position(const Vector3& p) {
    localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::rotation(const Quaternion& q) {
    localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    rotation(q);
    position(p);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    if (glm::dot(d, d) < 1e-12f) return;
    rotation(quat::LookRotation(d, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = quat::Euler(eulerDegrees);
    if (space == Space::Self)
        localRotation(localRotation_ * q);
    else
        rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        localRotation(localRotation_ * q);
    else
        rotation(q * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(*this)) return;  // would make a cycle
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    gameObject_->OnParentChanged();
    if (worldPositionStays) {
        localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * wr) : wr;
        Vector3 ps = p ? p->lossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
        MarkDirty();
        localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    }
    MarkDirty();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    s.insert(s.begin(), this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    s.push_back(this);
}
