// Where a scene object stands: position, rotation and scale relative to its parent.
//
// The space is left-handed with y up and +z forward; characters are built to face their local -z. Scale may be negative
// on any axis (a mirrored figure).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Zentor::Engine {

class GameObject;

/// The unit vector along v, or zero for a zero (or non-finite) vector instead of NaN.
glm::vec3 NormalizeOrZero(const glm::vec3& v);

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *_owner; }
    /// The parent's transform, or null at a root.
    Transform* Parent() const;

    glm::vec3 LocalPosition{0.0f};
    glm::quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 LocalScale{1.0f};

    /// Euler angles in degrees (applied z, then x, then y), as content writes rotations.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    /// The product of the local scales up to the root: exact unless a rotated parent is scaled unevenly.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }

    /// Turns +z towards the world point target; nothing happens when target is where this transform stands.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

private:
    GameObject* _owner;
};

}  // namespace Zentor::Engine
