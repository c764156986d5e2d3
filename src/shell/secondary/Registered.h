// How the secondary UI's lists hold their members: every member is a component that the list does not own, so each
// entry keeps a weak handle to the component beside the interface it was added as. A member destroyed by someone
// else is skipped as if it were gone, never reached through.
#pragma once

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game::UISystem {

template <class TInterface>
struct Registered {
    Engine::Handle<Engine::Component> Owner;
    TInterface* Member = nullptr;

    /// The member, or null once its component has been destroyed.
    TInterface* Get() const { return Owner && !Owner.Get()->IsDestroyed() ? Member : nullptr; }

    /// ArgumentException when member is not an engine component: lists only hold scene objects.
    static Registered Of(TInterface& member) {
        auto* component = dynamic_cast<Engine::Component*>(&member);
        if (!component) {
            throw Commons::ArgumentException("Only components can join the secondary UI.", "member");
        }
        return {Engine::Handle<Engine::Component>(component), &member};
    }

    /// Destroys the member's object, when it is still there.
    void DestroyObject() const {
        if (auto* component = Owner.Get(); component && !component->GetGameObject().IsDestroyed()) {
            component->GetGameObject().GetWorld().Destroy(component->GetGameObject());
        }
    }
};

}  // namespace Zentor::Tidereach::Game::UISystem
