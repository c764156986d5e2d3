// The player's view of one character blueprint: the blueprint and, once the hero is unlocked, the player's hero.
#pragma once

#include "domain/characters/Character.h"
#include "domain/combatants/Combatant.h"
#include "foundation/data/repositories/Repository.h"
#include "services/catalogue/ServiceBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class CharacterModel : public CatalogueModel<Character, Commons::Guid> {
public:
    static constexpr std::int32_t MaxStarRank = 7;

    /// blueprint is null for an id that the design data does not know.
    CharacterModel(Commons::Guid id, Commons::ItemPtr<Character> blueprint,
                   Commons::ItemPtr<Tidereach::PlayerCombatant> combatant = nullptr)
        : CatalogueModel(id, std::move(blueprint)), _playerCombatant(std::move(combatant)) {}
    /// The model of a blueprint, under its id.
    explicit CharacterModel(const Commons::ItemPtr<Character>& blueprint,
                            Commons::ItemPtr<Tidereach::PlayerCombatant> combatant = nullptr)
        : CharacterModel(blueprint ? blueprint->Id : Commons::Guid(), blueprint, std::move(combatant)) {}
    CharacterModel(const CharacterModel&) = delete;
    CharacterModel& operator=(const CharacterModel&) = delete;

    /// (previous, current); raised on every assignment, also of the same record.
    ValueChangedCallback<Commons::ItemPtr<Tidereach::PlayerCombatant>> PlayerCombatantChanged;

    /// The player's hero of this character; null while it is locked.
    const Commons::ItemPtr<Tidereach::PlayerCombatant>& PlayerCombatant() const { return _playerCombatant; }
    void SetPlayerCombatant(Commons::ItemPtr<Tidereach::PlayerCombatant> combatant);

    bool IsUnlocked() const { return _playerCombatant != nullptr; }
    bool IsHero() const { return Blueprint() && Blueprint()->HeroAttributes; }

private:
    Commons::ItemPtr<Tidereach::PlayerCombatant> _playerCombatant;
};

using CharacterModelPointer = std::shared_ptr<CharacterModel>;
/// Heroes as a team or a filter holds them; an entry may be null where a combatant resolved to no hero.
using CharacterModelList = std::vector<CharacterModelPointer>;

/// The list without its null entries, in order.
CharacterModelList ResolvedHeroes(const CharacterModelList& heroes);

struct CharacterRaceExtensions {
    /// The word the game shows for a race: "Orc" for Mire, the enumeration name for the others.
    static std::string ToPresentation(CharacterRace race);
};

}  // namespace Zentor::Tidereach::Game
