/*
 * Finds a tutorial button by tag, passing over tagged objects that lack the button component, so a
 * shared tag does no harm.
 */
#include "services/tutorial/FtueAbilityButton.h"

#include "engine/core/World.h"

namespace Zentor::Tidereach::Game {

IFtueAbilityButton* IFtueAbilityButton::FindWithTag(Engine::World& world, std::string_view tag) {
    for (auto* object : world.FindObjectsWithTag(tag, true)) {
        if (auto* button = object->GetComponent<IFtueAbilityButton>()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace Zentor::Tidereach::Game
