/*
 * Resolves joint paths to object handles once, then on request combines the objects' current
 * transforms with a mesh's inverse bind poses in a buffer the skeleton keeps.
 */
#include "engine/animation/Skeleton.h"

#include "engine/scene/GameObject.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

Skeleton::Skeleton(GameObject& meshRoot, std::span<const std::string> jointPaths) : _root(meshRoot) {
    for (const auto& path : jointPaths) {
        // An empty path makes meshRoot itself the joint.
        auto* joint = path.empty() ? &meshRoot : meshRoot.FindChild(path);
        if (!joint) {
            throw Commons::ArgumentException("No object '" + path + "' below '" + meshRoot.Name + "'.", "jointPaths");
        }
        _joints.emplace_back(joint);
    }
    _matrices.resize(_joints.size(), glm::mat4(1.0f));
}

std::span<const glm::mat4> Skeleton::JointMatrices(const Mesh& mesh) {
    if (mesh.InverseBindPoses.size() != _joints.size()) {
        throw Commons::ArgumentException("The mesh has " + std::to_string(mesh.InverseBindPoses.size()) +
                                             " joints; the skeleton has " + std::to_string(_joints.size()) + ".",
                                         "mesh");
    }
    auto* root = _root.Get();
    // Taken once for all joints; with the root gone, identity leaves the results in world space.
    glm::mat4 toMesh = root ? root->GetTransform().WorldToLocalMatrix() : glm::mat4(1.0f);
    for (std::size_t index = 0; index < _joints.size(); ++index) {
        auto* joint = _joints[index].Get();
        if (!joint) {
            _matrices[index] = glm::mat4(1.0f);
            continue;
        }
        // Read right to left: mesh space to joint space, to world, back to mesh space.
        _matrices[index] = toMesh * joint->GetTransform().LocalToWorldMatrix() * mesh.InverseBindPoses[index];
    }
    // The span views _matrices, so the next call overwrites its contents.
    return _matrices;
}

}  // namespace Zentor::Engine
