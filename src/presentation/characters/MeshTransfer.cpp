/*
 * Copies one renderer's mesh onto a list of others in the step after animation, so that they take
 * the shape the source has by then. Start gives targets without a custom mesh one to write to, and
 * AfterAnimation skips those that have none.
 */
#include "presentation/characters/MeshTransfer.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

void MeshTransfer::Describe(Engine::Fields<MeshTransfer>& fields) {
    fields.Add("to", &MeshTransfer::to).Add("from", &MeshTransfer::from);
}

void MeshTransfer::Start() {
    for (const auto& target : to) {
        if (target && !target->CustomMesh) {
            target->CustomMesh = std::make_shared<Engine::Mesh>();
        }
    }
}

void MeshTransfer::AfterAnimation() {
    auto* source = from.Get();
    if (!source) {
        return;
    }
    const auto& vertices = source->GetMesh().Vertices();
    for (const auto& target : to) {
        if (target && target->CustomMesh && target.Get() != source) {
            auto& mesh = *target->CustomMesh;
            // With equal counts only the vertices are overwritten in place; otherwise the target
            // gets a full copy of the source's mesh.
            if (mesh.Vertices().size() == vertices.size()) {
                std::ranges::copy(vertices, mesh.EditVertices().begin());
            } else {
                target->CustomMesh = std::make_shared<Engine::Mesh>(source->GetMesh());
            }
        }
    }
}

}  // namespace Zentor::Tidereach::Game
