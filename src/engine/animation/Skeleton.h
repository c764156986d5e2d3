// The joint matrices of a skinned mesh posed by the objects of its skeleton, for a draw's DrawItem::Joints. Clips
// pose a jointed figure by keying those objects' transforms ("Hips/Spine/Head").
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Handle.h"

namespace Zentor::Engine {

class GameObject;

class Skeleton {
public:
    /// joints[i] poses joint i of the mesh, whose space is that of meshRoot. ArgumentException for a path that
    /// names no object below meshRoot.
    Skeleton(GameObject& meshRoot, std::span<const std::string> jointPaths);

    /// Joint-to-mesh-space times each inverse bind pose; a joint whose object is gone keeps its bind pose.
    /// ArgumentException when the mesh has a different number of joints.
    std::span<const glm::mat4> JointMatrices(const Mesh& mesh);

private:
    Handle<GameObject> _root;
    std::vector<Handle<GameObject>> _joints;
    std::vector<glm::mat4> _matrices;
};

}  // namespace Zentor::Engine
