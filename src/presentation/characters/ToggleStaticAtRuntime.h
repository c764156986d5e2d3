// Marking a room's fixed parts static as they are made.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

/// Marks its object static or not as it is made (GameObject::IsStatic): a room's fixed floor, walls and props, whose
/// placement the scene renderer then works out once.
class ToggleStaticAtRuntime : public Engine::Component {
public:
    /// "_shouldBeStatic".
    static void Describe(Engine::Fields<ToggleStaticAtRuntime>& fields);

protected:
    void OnCreated() override;

private:
    bool _shouldBeStatic = false;
};

}  // namespace Zentor::Tidereach::Game
