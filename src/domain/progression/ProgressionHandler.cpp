/*
 * Runs one progression step for a hero and supplies the rules for levels and stars. The base class
 * fixes the sequence, and each derived handler fills in two points: which value goes up and what
 * the new value costs. Costs are looked up by the value already raised, so a hero at the end of a
 * table fails for want of a row and nothing is committed. Star costs come from a character's own
 * table where there is one, otherwise from the default table by rarity.
 */
#include "domain/progression/ProgressionHandler.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

// Leveling and star rating withdrawals both carry the hero's id as item id; the separate type ids
// tell them apart.
const Commons::Guid& LevelingHandler::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("f3e9868e-acbc-4883-9e4b-da173223f435");
    return id;
}

const Commons::Guid& StarRatingHandler::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("06dd2efd-786f-4e1d-8031-1e7e7802d4d4");
    return id;
}

// The amount is passed on as given, without a change of sign; the Withdrawal type carries the
// direction.
Transaction MakeProgressionWithdrawal(const PlayerCombatant& hero, const Commons::Guid& transactionTypeId,
                                      std::string resourceId, std::int64_t amount, std::string message) {
    Transaction transaction;
    transaction.PlayerId = hero.PlayerId;
    transaction.ResourceId = std::move(resourceId);
    transaction.TransactionItemId = hero.Id.ToString();
    transaction.TransactionTypeId = transactionTypeId;
    transaction.Type = TransactionType::Withdrawal;
    transaction.Amount = amount;
    transaction.Message = std::move(message);
    return transaction;
}

ProgressionResult ProgressionHandlerBase::Progress(const Commons::Guid& combatantId, const Commons::Guid& playerId) {
    auto combatantTransaction = _combatants.BeginTransaction();
    // A copy, so that a later exception discards the changes made to it.
    PlayerCombatant hero = *GetForPlayer(_combatants, combatantId, playerId);
    auto character = Commons::GetNonNull<Character, Commons::Guid>(_characters, hero.CharacterId);
    auto resourceTransaction = _transactions.BeginTransaction();
    // The order matters: the stats are computed from the raised value, and the charges are priced
    // by it.
    ModifyCombatant(hero);
    _calculator.Calculate(hero, *character);
    auto balances = _transactions.ExecuteRange(CreateTransactions(*character, hero));
    auto stored = _combatants.Update(hero);
    combatantTransaction->Commit();
    resourceTransaction->Commit();
    return ProgressionResult{*stored, ToRecords(balances)};
}

LevelingHandler::LevelingHandler(const ProgressionServices& services)
    : ProgressionHandlerBase(services),
      _config(services.ConfigHandler.Get<LevelingConfig>()),
      _resourceConfig(services.ConfigHandler.Get<PlayerResourceConfig>()) {}

const LevelRequirements& LevelingHandler::GetRequirements(std::int32_t nextLevel) const {
    return SingleRow(
        _config.LevelingRequirements, [nextLevel](const LevelRequirements& row) { return row.Level == nextLevel; },
        "hero level " + std::to_string(nextLevel));
}

// Level 4 to 5 reads the row for level 5. Its potions and soft currency become two withdrawals
// with the message "Level 5".
std::vector<Transaction> LevelingHandler::CreateTransactions(const Character& /*character*/,
                                                             const PlayerCombatant& hero) const {
    const LevelRequirements& row = GetRequirements(hero.Level);
    const std::string message = "Level " + std::to_string(hero.Level);
    return {
        MakeProgressionWithdrawal(hero, TransactionTypeId(), _resourceConfig.XpPotionResourceId, row.Potions, message),
        MakeProgressionWithdrawal(hero, TransactionTypeId(), _resourceConfig.SoftCurrencyResourceId, row.SoftCurrency,
                                  message),
    };
}

// Returns a copy, because own is released when the function ends. A character's own table replaces
// the default entirely: if it has no rows at all, the call throws and does not fall back.
std::vector<StarRatingRequirement> StarRatingConfigHandler::GetRequirements(HeroRarity rarity,
                                                                            const Commons::Guid& characterId) const {
    auto own = GetOwn(characterId);
    if (own) {
        if (own->StarRatingRequirements.empty()) {
            throw Commons::InvalidOperationException("The star table of character " + characterId.ToString() +
                                                     " is empty.");
        }
        return own->StarRatingRequirements.front().Requirements;
    }
    return SingleRow(
               DefaultConfig().StarRatingRequirements,
               [rarity](const StarRatingRequirements& row) { return row.Rarity == rarity; },
               "star ratings of rarity " + std::to_string(static_cast<int>(rarity)))
        .Requirements;
}

// requirements must stay a named local: SingleRow returns a reference into it, which is copied on
// return. A star count missing from a character's own table throws, even if the default table has
// it.
StarRatingRequirement StarRatingConfigHandler::GetRequirement(HeroRarity rarity,
                                                              const PlayerCombatant& combatant) const {
    const auto requirements = GetRequirements(rarity, combatant.CharacterId);
    return SingleRow(
        requirements, [&combatant](const StarRatingRequirement& row) { return row.Stars == combatant.Stars; },
        std::to_string(combatant.Stars) + " stars");
}

void StarRatingConfigHandler::SetRequirements(const Commons::Guid& characterId,
                                              std::vector<StarRatingRequirement> requirements) {
    StarRatingConfig config;
    // The rarity is only a filler, since GetRequirements takes the first row without looking at
    // it. An empty list still makes one row, so the error then comes from GetRequirement, which
    // finds no star count.
    config.StarRatingRequirements.push_back(StarRatingRequirements{HeroRarity::Rare, std::move(requirements)});
    Set(characterId, config);
}

std::vector<Transaction> StarRatingHandler::CreateTransactions(const Character& character,
                                                               const PlayerCombatant& hero) const {
    if (!character.HeroAttributes) {
        throw Commons::ArgumentNullException("HeroAttributes");
    }
    // The row's tokens are charged in full, not as a difference from the row before. If the row
    // for 4 stars asks for 50, going from 3 to 4 withdraws 50 of the character's token resource.
    const StarRatingRequirement row = _starRatingConfig.GetRequirement(character.HeroAttributes->Rarity, hero);
    return {MakeProgressionWithdrawal(hero, TransactionTypeId(), character.HeroAttributes->TokenResourceId,
                                      row.TokensToUnlock, "Star Rating " + std::to_string(hero.Stars))};
}

}  // namespace Zentor::Tidereach
