// The five steps that raise a hero: level, star rank, ascension tier, unlocking and ability level.
//
// Each checks its precondition locally against its configuration and the wallet, and sends nothing when the check
// fails; otherwise it asks the backend, stores the hero it answers with, applies the changed resources to the wallet
// and logs one hero analytics event. The backend is the authority: the checks only spare requests that would fail.
// The requests block the calling thread (the screens call them from button handlers); model and wallet change on it.
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "domain/progression/UnlockingHandler.h"
#include "services/characters/CharacterModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class IHeroAnalytics;
class IResourceService;

/// What every step works with.
struct HeroProgressionServices {
    std::shared_ptr<PlayerCombatantsClient> Client;
    std::shared_ptr<IResourceService> Resources;
    /// May be null: nothing is logged then.
    std::shared_ptr<IHeroAnalytics> Analytics;
};

class LevelingUp {
public:
    /// InvalidOperationException for a table without rows.
    LevelingUp(HeroProgressionServices services, LevelingConfig config);

    bool IsAtMaxLevel(std::int32_t level) const { return level >= _maxLevel; }
    /// Below the top level, and the wallet holds the next level's soft currency and potions.
    bool CanLevelUp(std::int32_t level) const;
    /// The row of that level; InvalidOperationException when there is none.
    const LevelRequirements& GetLevelUpRequirements(std::int32_t level) const;
    /// At the top level there is no next row: InvalidOperationException. Callers ask CanLevelUp first.
    void LevelUp(CharacterModel& hero);

private:
    HeroProgressionServices _services;
    LevelingConfig _config;
    std::int32_t _maxLevel;
};

class Promotion {
public:
    /// InvalidOperationException for a table without rows.
    Promotion(HeroProgressionServices services, StarRatingConfig config);

    /// ArgumentException "Can't find the tokens required for next Star rank" past the top rank.
    std::int32_t GetTokensNeededForNextStarRank(HeroRarity rarity, std::int32_t stars) const;
    bool CanPromote(HeroRarity rarity, std::int32_t stars, std::int64_t tokens) const;
    /// False for a locked hero and for a rarity the table doesn't know.
    bool IsAtMaxStars(const CharacterModel& hero) const;
    void Promote(CharacterModel& hero);

private:
    const StarRatingRequirement* NextRequirement(HeroRarity rarity, std::int32_t stars) const;

    HeroProgressionServices _services;
    StarRatingConfig _config;
    std::map<HeroRarity, std::int32_t> _maxStarMap;
};

class Ascension {
public:
    /// InvalidOperationException for a table without rows.
    Ascension(HeroProgressionServices services, AscensionConfig config);

    bool IsAtMaxAscensionTier(std::int32_t tier) const { return tier >= _maxAscensionTier; }
    /// Unlocked, below the top tier, and the wallet covers the next tier's colour, race, role and catalyst parts (the
    /// colour of the hero, not of its blueprint). KeyNotFoundException when a part names no resource for the hero.
    bool CanAscend(const CharacterModel& hero) const;
    /// The one row of tier + 1; InvalidOperationException for none or several.
    const AscensionRequirements& GetNextAscensionRequirements(std::int32_t tier) const;
    void Ascend(CharacterModel& hero);

private:
    HeroProgressionServices _services;
    AscensionConfig _config;
    std::int32_t _maxAscensionTier;
};

class Unlocking {
public:
    static constexpr std::int32_t DefaultTokensToUnlockAmount = 9999;

    Unlocking(HeroProgressionServices services, UnlockingConfig config)
        : _services(std::move(services)), _config(std::move(config)) {}

    /// The first threshold of the rarity; DefaultTokensToUnlockAmount when there is none.
    std::int32_t GetTokensToUnlockAmount(HeroRarity rarity) const;
    /// ArgumentException "Unlock failed. ..." without the tokens; nothing is sent then.
    void Unlock(CharacterModel& hero);

private:
    HeroProgressionServices _services;
    UnlockingConfig _config;
};

class AbilityUpgrade {
public:
    AbilityUpgrade(HeroProgressionServices services, AbilityUpgradeConfig config)
        : _services(std::move(services)), _config(std::move(config)) {}

    /// The ability's next level does not pass the hero's ascension tier.
    bool IsUpgradable(const CharacterModel& hero, const Commons::Guid& abilityId) const;
    /// Upgradable, there is a row for the next level, and the wallet covers all of it: every listed resource and the
    /// soft currency the backend charges.
    bool CanUpgrade(const CharacterModel& hero, const Commons::Guid& abilityId) const;
    /// The one row of that level; InvalidOperationException for none or several.
    const AbilityUpgradeRequirements& GetAbilityUpgradeRequirements(std::int32_t level) const;
    void Upgrade(CharacterModel& hero, const Commons::Guid& abilityId);

private:
    const AbilityUpgradeRequirements* FindRow(std::int32_t level) const;

    HeroProgressionServices _services;
    AbilityUpgradeConfig _config;
};

}  // namespace Zentor::Tidereach::Game
