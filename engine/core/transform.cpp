/*
 * Derives world placement from local values by recursing up the parents. Nothing is cached, so a
 * moved parent shows at once, but each read costs more the deeper the object lies.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

Matrix4x4 Transform::LocalToWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (Transform* p = parent()) return p->LocalToWorld() * local;
    return local;
}

// Only the parent's matrix applies: an object's own rotation and scale do not move its origin.
Vector3 Transform::position() const {
    if (Transform* p = parent()) return p->LocalToWorld().MultiplyPoint(_localPosition);
    return _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = parent())
        _localPosition = p->WorldToLocal().MultiplyPoint(world);
    else
        _localPosition = world;
}

Quaternion Transform::rotation() const {
    if (Transform* p = parent()) return (p->rotation() * _localRotation).Normalized();
    return _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // Undoes the parent's rotation on the left, mirroring the product in rotation().
    if (Transform* p = parent())
        _localRotation = (p->rotation().Inverse() * world).Normalized();
    else
        _localRotation = world;
}

// Combines scales without regard to rotation: 3 under a parent of 2 gives 6.
Vector3 Transform::lossyScale() const {
    if (Transform* p = parent()) return Scale(p->lossyScale(), _localScale);
    return _localScale;
}

} // namespace engine
