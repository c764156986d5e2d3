// What the pips ask of the heroes: whether the hero a token unlocks is unlocked yet, and how many tokens it takes.
#pragma once

#include "services/characters/CharacterService.h"
#include "services/pips/PipService.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class CharacterTokenUnlocks final : public IHeroTokenUnlocks {
public:
    explicit CharacterTokenUnlocks(std::shared_ptr<CharacterService> characters);

    std::optional<HeroUnlock> FindHeroByToken(const std::string& tokenResourceId) override;

private:
    std::shared_ptr<CharacterService> _characters;
};

}  // namespace Zentor::Tidereach::Game
