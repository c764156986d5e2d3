// A part that copies another part's mesh every frame.
#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

/// Copies the mesh of one part onto others every frame, so that they follow its shape.
class MeshTransfer : public Engine::Component {
public:
    /// "to", "from".
    static void Describe(Engine::Fields<MeshTransfer>& fields);

protected:
    void Start() override;
    void AfterAnimation() override;

private:
    std::vector<Engine::Handle<Engine::MeshRenderer>> to;  // NOLINT(readability-identifier-naming)
    Engine::Handle<Engine::MeshRenderer> from;             // NOLINT(readability-identifier-naming)
};

}  // namespace Zentor::Tidereach::Game
