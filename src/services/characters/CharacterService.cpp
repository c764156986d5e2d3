/*
 * Joins character blueprints with the player's combatants into one model per character, and
 * answers questions about heroes, their power and their progression cost. The constructor needs
 * just the repository and the client; Initialize must follow before progression is used, because
 * it creates the promotion, leveling, unlocking, ascension and ability objects. Loading replaces
 * the stored models, and the lookups then walk the catalogue in storing order and return the first
 * match.
 */
#include "services/characters/CharacterService.h"

#include "foundation/text/StringExtensions.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace CharacterServiceFile {

/// The text with every "token" (any case) taken out, trimmed.
std::string HeroNameOfToken(const std::string& token) {
    const std::string word = "token";
    // Matching runs on this lowercase copy while the name is built from the original text, so the
    // result keeps its case: "Axe Token" becomes "Axe". Both strings must have equal length for
    // the shared index to hold.
    std::string lower = Commons::ToLowerAscii(token);
    std::string name;
    for (std::size_t index = 0; index < token.size();) {
        // Near the end of the text compare sees fewer characters than the word has and reports a
        // difference, so no separate length check is needed.
        if (lower.compare(index, word.size(), word) == 0) {
            index += word.size();
        } else {
            name += token[index];
            ++index;
        }
    }
    return std::string(Commons::Trim(name));
}

}  // namespace CharacterServiceFile

CharacterService::CharacterService(RepositoryPointer characters, std::shared_ptr<PlayerCombatantsClient> client)
    : ServiceBase(std::move(characters)), _client(std::move(client)) {
    if (!_client) {
        throw Commons::ArgumentNullException("client");
    }
}

// A null wallet is refused before anything is created; analytics are accepted as they come. A
// second call replaces all five progression objects.
void CharacterService::Initialize(std::shared_ptr<IResourceService> resources, Configuration configuration,
                                  std::shared_ptr<IHeroAnalytics> analytics) {
    if (!resources) {
        throw Commons::ArgumentNullException("resources");
    }
    // One bundle is passed to each of the five objects, so they work with the same client, wallet
    // and analytics, while each takes its own table out of the configuration.
    HeroProgressionServices services{_client, std::move(resources), std::move(analytics)};
    _promotion = std::make_unique<Tidereach::Game::Promotion>(services, std::move(configuration.StarRating));
    _levelingUp = std::make_unique<Tidereach::Game::LevelingUp>(services, std::move(configuration.Leveling));
    _unlocking = std::make_unique<Tidereach::Game::Unlocking>(services, std::move(configuration.Unlocking));
    _ascension = std::make_unique<Tidereach::Game::Ascension>(services, std::move(configuration.Ascension));
    _abilityUpgrade =
        std::make_unique<Tidereach::Game::AbilityUpgrade>(services, std::move(configuration.AbilityUpgrade));
}

Commons::Task<> CharacterService::CacheItemsAsync(
    Commons::Task<Commons::ItemList<Character>> getAllRepositoryItemsTask) {
    auto client = _client;
    // The request for the player's combatants starts before the blueprints are awaited, so the two
    // reads can overlap. The lambda holds the client itself, not the service.
    auto combatantsTask = Commons::RunOnWorker([client] { return client->GetPlayerCombatants(); });
    auto characters = co_await std::move(getAllRepositoryItemsTask);
    // Both reads have succeeded once this line is passed; a failure in either leaves the catalogue
    // as it was.
    auto combatants = co_await std::move(combatantsTask);
    for (const auto& character : characters) {
        // The first combatant with this character's id is taken if there are several. A combatant
        // whose character has no blueprint in the list gets no model here.
        auto owned = std::find_if(combatants.begin(), combatants.end(), [&](const PlayerCombatant& combatant) {
            return combatant.CharacterId == character->Id;
        });
        // Stays null for a character the player does not own, which is what makes the model count
        // as locked.
        Commons::ItemPtr<PlayerCombatant> hero;
        if (owned != combatants.end()) {
            hero = std::make_shared<const PlayerCombatant>(*owned);
        }
        // On a reload the new model takes the old one's place in the order, but code still holding
        // the old object does not see the new record.
        StoreModel(character->Id, std::make_shared<CharacterModel>(character->Id, character, std::move(hero)));
    }
}

CharacterService::ModelPointer CharacterService::CreateDefaultModel(const Commons::Guid& id,
                                                                    Commons::ItemPtr<Character> blueprint) {
    return std::make_shared<CharacterModel>(id, std::move(blueprint));
}

CharacterModelList CharacterService::GetHeroes() const {
    CharacterModelList heroes;
    for (const auto& model : GetAll()) {
        if (model->IsHero()) {
            heroes.push_back(model);
        }
    }
    return heroes;
}

// Locked heroes are filtered out first, and so are characters without hero attributes, even when
// the player has a combatant for them.
Commons::FixedPoint CharacterService::GetCollectionPower() const {
    CharacterModelList unlocked;
    for (const auto& hero : GetHeroes()) {
        if (hero->IsUnlocked()) {
            unlocked.push_back(hero);
        }
    }
    return CalculateCombinedPower(unlocked);
}

// Null entries and locked heroes add nothing, so a team list with gaps can be passed as it is; an
// empty list gives zero.
Commons::FixedPoint CharacterService::CalculateCombinedPower(const CharacterModelList& models) {
    Commons::FixedPoint power = Commons::FixedPoint::Zero;
    for (const auto& model : models) {
        if (model && model->PlayerCombatant()) {
            power = power + model->PlayerCombatant()->Power;
        }
    }
    return power;
}

// Locked models have no combatant to compare and are skipped, so the id of a combatant that no
// stored model holds gives null.
CharacterModelPointer CharacterService::GetByCombatantId(const Commons::Guid& combatantId) const {
    for (const auto& model : GetAll()) {
        if (model->PlayerCombatant() && model->PlayerCombatant()->Id == combatantId) {
            return model;
        }
    }
    return nullptr;
}

// The hero's name only has to contain the token's name, ignoring ASCII case: "Axe Token" is
// reduced to "axe" and finds the first hero in storing order with "axe" in its name.
CharacterModelPointer CharacterService::GetByHeroToken(const std::string& token) const {
    const auto name = Commons::ToLowerAscii(CharacterServiceFile::HeroNameOfToken(token));
    for (const auto& model : GetAll()) {
        if (model->IsHero() && Commons::ToLowerAscii(model->Blueprint()->Name).find(name) != std::string::npos) {
            return model;
        }
    }
    return nullptr;
}

std::int64_t CharacterService::GetTokensNeededToProgress(const CharacterModel& model) const {
    // A model without a blueprint throws ItemNotFoundException here; one with a blueprint but no
    // hero attributes gets the InvalidOperationException below.
    const auto& attributes = model.RequireBlueprint().HeroAttributes;
    if (!attributes) {
        throw Commons::InvalidOperationException("The character '" + model.RequireBlueprint().Name +
                                                 "' is not a hero.");
    }
    // A locked hero's next step is the unlock, priced by rarity alone. Once unlocked, the next
    // star rank counts, priced by rarity and current stars.
    if (!model.IsUnlocked()) {
        return Unlocking().GetTokensToUnlockAmount(attributes->Rarity);
    }
    return Promotion().GetTokensNeededForNextStarRank(attributes->Rarity, model.PlayerCombatant()->Stars);
}

}  // namespace Zentor::Tidereach::Game
