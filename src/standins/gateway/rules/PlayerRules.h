// The domain's rule handlers wired to the gateway's stores and the design data. The gateway adds no rule: every
// route hands its request to one of these.
#pragma once

#include "domain/campaigns/DungeonLooter.h"
#include "domain/combatants/PlayerTeamHandler.h"
#include "domain/gachas/GachaRoller.h"
#include "domain/loot/RewardRoller.h"
#include "domain/merchants/PlayerMerchantHandler.h"
#include "domain/merchants/ResourceExchanger.h"
#include "domain/profiles/PlayerLevelingHandler.h"
#include "domain/profiles/PlayerProfileFactory.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "domain/progression/UnlockingHandler.h"
#include "domain/requirements/RequirementValidators.h"
#include "domain/resources/TransactionHandler.h"
#include "foundation/math/MersenneTwister.h"
#include "standins/gateway/rules/Blueprints.h"
#include "standins/gateway/store/PlayerStores.h"

namespace Zentor::Tidereach::Gateway {

// Holds the stores, factories and handlers of one gateway over a single database. Members are
// handed their siblings as constructor arguments, and the routes capture a reference to the whole,
// so keep one instance in place for as long as the routes are in use.
struct PlayerRules {
    // C++ builds the members in the order of their declarations, whatever the order of this list,
    // so a member must be declared after those it is handed. CapResolver needs Profiles, Recharge
    // needs CapResolver, TransactionLog needs Recharge and Transactions needs TransactionLog;
    // moving one of them up would pass on an object that isn't built yet.
    PlayerRules(Database& database, const Blueprints& blueprints)
        : Design(blueprints),
          Profiles(database),
          Combatants(database),
          Teams(database, Combatants),
          Balances(database),
          Claims(database),
          Finished(database),
          Cache(database),
          CapResolver(Profiles),
          Recharge(*blueprints.Resources, CapResolver),
          TransactionLog(database, Balances, Recharge, *blueprints.Resources),
          Transactions(TransactionLog, Balances),
          TeamFactory(Teams, *blueprints.Characters, blueprints.Config),
          StartingBalances(TransactionLog, blueprints.Config),
          ProfileFactory(Profiles, TeamFactory, StartingBalances, TransactionLog),
          ProfileLoader(Profiles, ProfileFactory),
          Progression{blueprints.Config, *blueprints.Characters, Combatants, Transactions},
          Leveling(Progression),
          StarRating(Progression),
          Ascension(Progression),
          AbilityUpgrade(Progression),
          Unlocking(Progression),
          TeamRules(Teams, Combatants),
          PlayerLeveling(blueprints.Config, Profiles, Balances, Transactions),
          ProcessorFactory(Commons::MT32RandomFactory::Instance(), *blueprints.LootTables, Claims, Cache),
          Rewards(ProcessorFactory, Claims, Transactions),
          Looter(*blueprints.Dungeons, Finished, Rewards, blueprints.Config),
          GachaRewards(Rewards),
          UnlockRequirements(Finished),
          Gachas(GachaRewards, Profiles, UnlockRequirements, *blueprints.Gachas),
          MerchantRoller(*blueprints.LootTables, Commons::MT32RandomFactory::Instance()),
          MerchantTransactions(Transactions, *blueprints.Merchants, *blueprints.Resources),
          Merchants(*blueprints.Merchants, Profiles, MerchantRoller, MerchantTransactions, Cache),
          ExchangeCalculator(blueprints.Config, Cache),
          Exchanger(Transactions, ExchangeCalculator, Cache),
          DungeonRequirements(MakeDefaultValidators(*blueprints.Characters, Finished), Combatants,
                              *blueprints.EntryRequirements),
          Verifier({*blueprints.Dungeons, Profiles, Teams, *blueprints.Campaigns}, UnlockRequirements,
                   DungeonRequirements) {}

    // A reference, not a copy: the blueprints must outlive this object. The debug play route looks
    // up its dungeons through it.
    const Blueprints& Design;

    // The stores come first because the handlers below are built from them. They share one
    // Database, so what they write during a request falls under the transaction the gateway opens
    // for it.
    ProfileStore Profiles;
    CombatantStore Combatants;
    TeamStore Teams;
    BalanceStore Balances;
    ClaimedItemStore Claims;
    DungeonFinishedStore Finished;
    // Shared by the reward processors, the merchants and the exchange handlers. The debug deletion
    // clears a player's entries by finding the player id in their keys.
    StoreCache Cache;

    ResourceCapResolver CapResolver;
    BalanceUpdater Recharge;
    // The resource route reads balances through this member and not through Balances, as this is
    // the one built with Recharge.
    TransactionStore TransactionLog;
    TransactionHandler Transactions;

    // Sign-in reaches this group through ProfileLoader, which is given ProfileFactory, which in
    // turn is given the two factories above it.
    DefaultPlayerTeamFactory TeamFactory;
    DefaultPlayerResourcesFactory StartingBalances;
    PlayerProfileFactory ProfileFactory;
    PlayerProfileLoader ProfileLoader;

    // One bundle for the five handlers that follow, from Leveling to Unlocking. TeamRules and
    // PlayerLeveling take their stores directly instead.
    ProgressionServices Progression;
    LevelingHandler Leveling;
    StarRatingHandler StarRating;
    AscensionHandler Ascension;
    AbilityUpgradeHandler AbilityUpgrade;
    UnlockingHandler Unlocking;
    PlayerTeamHandler TeamRules;
    PlayerLevelingHandler PlayerLeveling;

    RewardsProcessorFactory ProcessorFactory;
    // Dungeons get this roller directly and gachas through GachaRewards, so a change to it reaches
    // both.
    RewardRoller Rewards;
    DungeonLooter Looter;
    GachaRewardRoller GachaRewards;
    // Shared by Gachas and Verifier, so it has to be declared before both.
    UnlockRequirementsDispatcher UnlockRequirements;
    GachaRoller Gachas;
    PlayerMerchantItemRoller MerchantRoller;
    PlayerMerchantTransactionHandler MerchantTransactions;
    PlayerMerchantHandler Merchants;
    ExchangeCriteriaCalculator ExchangeCalculator;
    ResourceExchanger Exchanger;

    DungeonRequirementsDispatcher DungeonRequirements;
    CombatRequirementVerifier Verifier;
};

}  // namespace Zentor::Tidereach::Gateway
