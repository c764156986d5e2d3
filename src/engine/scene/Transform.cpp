/*
 * Derives world placement from local position, rotation and scale by walking up the parents. No
 * world value is cached, so each query costs one walk to the root and sees every change made above
 * at once. The setters work backwards: they take a world value, undo the parent's part and store
 * the local remainder.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtx/euler_angles.hpp>

#include "engine/scene/GameObject.h"

namespace Zentor::Engine {

glm::vec3 NormalizeOrZero(const glm::vec3& v) {
    float length = glm::length(v);
    // Written as a negated comparison so that a NaN length, for which every comparison is false,
    // also gives zero.
    if (!(length > 1e-12f) || !std::isfinite(length)) {
        return glm::vec3(0.0f);
    }
    return v / length;
}

Transform* Transform::Parent() const {
    auto* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
    // Rotation = Y * X * Z; read the angles back in that order.
    glm::mat4 matrix = glm::mat4_cast(LocalRotation);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    glm::extractEulerAngleYXZ(matrix, y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    glm::vec3 radians = glm::radians(degrees);
    // Uses the same Y * X * Z order that LocalEulerAngles reads back. Another order here would
    // return different angles from those set.
    LocalRotation = glm::quat_cast(glm::eulerAngleYXZ(radians.y, radians.x, radians.z));
}

glm::mat4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved, because the matrix nearest the vector
    // acts first.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), LocalPosition);
    matrix *= glm::mat4_cast(LocalRotation);
    return glm::scale(matrix, LocalScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    auto* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    auto* parent = Parent();
    // The parent's scale and rotation count too: under an unrotated parent at x = 10 with scale 2,
    // a local x of 1 lies at 12.
    return parent ? parent->TransformPoint(LocalPosition) : LocalPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    auto* parent = Parent();
    LocalPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    auto* parent = Parent();
    return parent ? parent->Rotation() * LocalRotation : LocalRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    auto* parent = Parent();
    // Rotation puts the parent's rotation in front, so its inverse goes in front here to cancel
    // it. Normalizing keeps rounding errors from building up in the stored value.
    LocalRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world;
}

glm::vec3 Transform::LossyScale() const {
    auto* parent = Parent();
    return parent ? parent->LossyScale() * LocalScale : LocalScale;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = NormalizeOrZero(target - Position());
    if (direction == glm::vec3(0.0f)) {
        return;
    }
    glm::vec3 up = NormalizeOrZero(worldUp);
    // Looking straight along up has no defined roll: pick another up rather than produce NaN.
    if (up == glm::vec3(0.0f) || std::abs(glm::dot(direction, up)) > 0.9999f) {
        // Looking straight up has a z of 0 and takes +z as up; looking along z takes +x instead.
        // Either is far enough from the direction to define a roll.
        up = std::abs(direction.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    SetRotation(glm::quatLookAtLH(direction, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace Zentor::Engine
