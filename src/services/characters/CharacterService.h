// The hero collection: one model a character blueprint, holding the player's hero once it is unlocked, and the five
// progression steps.
//
// Loading reads the blueprints and the player's heroes on workers and builds the models where it was awaited (the
// main thread at start-up).
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "services/catalogue/ServiceBase.h"
#include "services/characters/CharacterModel.h"
#include "services/characters/HeroProgression.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class CharacterService final : public ServiceBase<Character, Commons::Guid, CharacterModel> {
public:
    CharacterService(RepositoryPointer characters, std::shared_ptr<PlayerCombatantsClient> client);

    struct Configuration {
        LevelingConfig Leveling;
        StarRatingConfig StarRating;
        UnlockingConfig Unlocking;
        AscensionConfig Ascension;
        AbilityUpgradeConfig AbilityUpgrade;
    };

    /// Builds the five steps; before it, every step's accessor raises InvalidOperationException. analytics may be
    /// null.
    void Initialize(std::shared_ptr<IResourceService> resources, Configuration configuration,
                    std::shared_ptr<IHeroAnalytics> analytics);

    Tidereach::Game::Promotion& Promotion() const { return Required(_promotion.get()); }
    Tidereach::Game::LevelingUp& LevelingUp() const { return Required(_levelingUp.get()); }
    Tidereach::Game::Unlocking& Unlocking() const { return Required(_unlocking.get()); }
    Tidereach::Game::Ascension& Ascension() const { return Required(_ascension.get()); }
    Tidereach::Game::AbilityUpgrade& AbilityUpgrade() const { return Required(_abilityUpgrade.get()); }

    /// The models of heroes (not enemies), in catalogue order.
    CharacterModelList GetHeroes() const;
    /// The power of the unlocked heroes together.
    Commons::FixedPoint GetCollectionPower() const;
    /// The sum of the heroes' powers; a locked hero adds nothing.
    static Commons::FixedPoint CalculateCombinedPower(const CharacterModelList& models);
    /// The model holding that hero, or null.
    CharacterModelPointer GetByCombatantId(const Commons::Guid& combatantId) const;
    /// The first hero whose name contains the text once every "token" is taken out of it (any case) and it is
    /// trimmed: what a token resource's or a gacha reward's display name names. Null when no hero matches.
    CharacterModelPointer GetByHeroToken(const std::string& token) const;
    /// The tokens to unlock a locked hero, else the tokens of its next star rank. Ask Promotion().IsAtMaxStars
    /// first: at the top rank there is none to price.
    std::int64_t GetTokensNeededToProgress(const CharacterModel& model) const;

protected:
    Commons::Task<> CacheItemsAsync(Commons::Task<Commons::ItemList<Character>> getAllRepositoryItemsTask) override;
    ModelPointer CreateDefaultModel(const Commons::Guid& id, Commons::ItemPtr<Character> blueprint) override;

private:
    template <typename T>
    static T& Required(T* step) {
        if (step == nullptr) {
            throw Commons::InvalidOperationException("The character service has not been initialised.");
        }
        return *step;
    }

    std::shared_ptr<PlayerCombatantsClient> _client;
    std::unique_ptr<Tidereach::Game::Promotion> _promotion;
    std::unique_ptr<Tidereach::Game::LevelingUp> _levelingUp;
    std::unique_ptr<Tidereach::Game::Unlocking> _unlocking;
    std::unique_ptr<Tidereach::Game::Ascension> _ascension;
    std::unique_ptr<Tidereach::Game::AbilityUpgrade> _abilityUpgrade;
};

/// Where other features look the hero collection up.
using ICharacterService = CharacterService;

}  // namespace Zentor::Tidereach::Game
