/*
 * Answers the gateway's operations from memory. Builder functions make the balancing records, the
 * config handler files them as JSON, and a small client for each area serves fixed data or applies
 * a simple rule. The profile is created first, and the resource and hero clients take their player
 * id from it, so that all of them speak of the same player. Progress is kept in the client
 * concerned: the profile's level, the heroes, the last battle signature. Levelling, starring and
 * unlocking here neither check nor charge a cost, so the balances play no part in them.
 */
#include "backend/mock/FakeApiGatewayClient.h"

#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/PlayerTeam.h"
#include "domain/combatants/StatsCalculator.h"
#include "domain/merchants/Merchant.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/identity/GuidExtensions.h"
#include "foundation/json/Json.h"
#include "foundation/math/MersenneTwister.h"
#include "foundation/time/DateTimeProvider.h"

namespace Zentor::Tidereach {
namespace FakeApiGatewayClientFile {

using Commons::FixedPoint;

StarFactorMap Table(std::initializer_list<std::pair<const std::int32_t, FixedPoint>> rows) {
    return StarFactorMap(rows);
}

FixedPoint Fraction(std::int32_t hundredths) {
    // Converts before dividing, so the fraction survives: 7 gives 0.07, where an integer division
    // would give 0.
    return FixedPoint(hundredths) / FixedPoint(100);
}

LevelingConfig MakeLeveling() {
    LevelingConfig config;
    // Level 1 has no row. The lowest row is level 2 with the values 1 and 50, the highest is level
    // 30 with 29 and 1450.
    for (std::int32_t level = 2; level <= 30; ++level) {
        config.LevelingRequirements.push_back(LevelRequirements{level, level - 1, 50 * (level - 1)});
    }
    return config;
}

UnlockingConfig MakeUnlocking() {
    return UnlockingConfig{{{HeroRarity::Rare, 1, 20}, {HeroRarity::Epic, 1, 40}, {HeroRarity::Legendary, 1, 80}}};
}

StarRatingConfig MakeStarRating() {
    StarRatingConfig config;
    // The first entry spells out std::pair because the element type is deduced from it; the braced
    // entries after it then take that type.
    for (auto [rarity, factor] : {std::pair{HeroRarity::Rare, 1}, {HeroRarity::Epic, 2}, {HeroRarity::Legendary, 3}}) {
        StarRatingRequirements requirements{rarity, {}};
        for (std::int32_t stars = 2; stars <= 5; ++stars) {
            // Grows with both rarity and stars: Rare at 2 stars gives 10, Epic at 4 stars 10 * 2 *
            // 3 = 60, Legendary at 5 stars 120.
            requirements.Requirements.push_back(StarRatingRequirement{stars, 10 * factor * (stars - 1)});
        }
        config.StarRatingRequirements.push_back(std::move(requirements));
    }
    return config;
}

PlayerLevelingConfig MakePlayerLeveling() {
    PlayerLevelingConfig config;
    // A running total. Each row is stored before its own step is added, so it holds the sum of the
    // steps of the levels below: 0 for level 1, 100 for level 2, 300 for level 3 and 4500 for
    // level 10.
    std::int64_t experience = 0;
    for (std::int32_t level = 1; level <= 10; ++level) {
        PlayerLevel row{level, experience, {}};
        // Level 1 is where a profile starts, so it carries no rewards. Level 3 gives 300
        // SoftCurrency and 5 HardCurrency.
        if (level > 1) {
            row.Rewards = {ResourceQuantity{"SoftCurrency", 100 * level}, ResourceQuantity{"HardCurrency", 5}};
        }
        config.Levels.push_back(std::move(row));
        experience += 100 * level;
    }
    return config;
}

StatsCalculationConfig MakeStats() {
    // One table serves all three growth fields, so a changed row changes them together. It runs
    // from 0.05 at key 1 to 0.13 at key 5.
    auto growth = Table({{1, Fraction(5)}, {2, Fraction(7)}, {3, Fraction(9)}, {4, Fraction(11)}, {5, Fraction(13)}});
    return StatsCalculationConfig{growth, growth, growth};
}

PowerCalculationConfig MakePower() {
    PowerCalculationConfig config;
    config.AttackNormalisedFactor = FixedPoint(1);
    config.SpiritNormalisedFactor = FixedPoint(1);
    config.HealthNormalisedFactor = Fraction(10);
    config.PowerNormalisedFactor = FixedPoint(1);
    config.AbilityLevelContributionPoints = Table(
        {{1, FixedPoint(10)}, {2, FixedPoint(20)}, {3, FixedPoint(30)}, {4, FixedPoint(40)}, {5, FixedPoint(50)}});
    // Keyed by a count, so it starts at 0, where the level and tier tables start at 1.
    config.PassiveAbilityCountContributionPoints =
        Table({{0, FixedPoint(0)}, {1, FixedPoint(50)}, {2, FixedPoint(100)}, {3, FixedPoint(150)}});
    config.AscensionTierContributionPoints = Table(
        {{1, FixedPoint(0)}, {2, FixedPoint(100)}, {3, FixedPoint(200)}, {4, FixedPoint(300)}, {5, FixedPoint(400)}});
    return config;
}

ShieldCalculationConfig MakeShield() {
    return ShieldCalculationConfig{Table(
        {{1, FixedPoint(0)}, {2, FixedPoint(50)}, {3, FixedPoint(100)}, {4, FixedPoint(150)}, {5, FixedPoint(200)}})};
}

AscensionConfig MakeAscension() {
    AscensionConfig config;
    for (std::int32_t tier = 2; tier <= 5; ++tier) {
        AscensionRequirements requirements;
        requirements.Tier = tier;
        // The amount follows the tier: 10 XpPotion for tier 2, up to 25 for tier 5.
        requirements.Catalyst = AscensionCatalystRequirements{5 * tier, "XpPotion"};
        config.AscensionRequirements.push_back(std::move(requirements));
    }
    return config;
}

AbilityUpgradeConfig MakeAbilityUpgrade() {
    AbilityUpgradeConfig config;
    for (std::int32_t level = 2; level <= 5; ++level) {
        // Both amounts follow the level to be reached: level 3 takes the value 300 and 3 XpPotion.
        config.Requirements.push_back(
            AbilityUpgradeRequirements{level, 100 * level, {ResourceQuantity{"XpPotion", level}}});
    }
    return config;
}

PlayerTeamConfig MakeTeam() {
    PlayerTeamConfig config;
    for (int number = 1; number <= 4; ++number) {
        // The ids are made from the texts playerCharacter1 to playerCharacter4, so changing the
        // text changes which characters form the default team.
        config.DefaultCharacterIds.push_back(Commons::AsGuid("playerCharacter" + std::to_string(number)));
    }
    return config;
}

// Takes the key from the record's own type, so a builder never names one. Filing a second record
// of the same type replaces the first.
template <Commons::Config T>
void File(std::map<std::string, boost::json::value>& records, const T& record) {
    records[std::string(T::ConfigKey)] = Commons::Json::ToValue(record);
}

// Sets only what is passed in; tier, stars and level keep the type's defaults until the caller
// sets them. The power is taken as given, not worked out from the stats.
PlayerCombatant Hero(const Commons::Guid& id, const Commons::Guid& characterId, const Commons::Guid& playerId,
                     CharacterColor color, std::int32_t power, Stats stats) {
    PlayerCombatant hero;
    hero.Id = id;
    hero.CharacterId = characterId;
    hero.PlayerId = playerId;
    hero.Color = color;
    hero.Power = FixedPoint(power);
    hero.Stats = stats;
    return hero;
}

}  // namespace FakeApiGatewayClientFile

const std::vector<std::string>& FakePlayerProfileFactory::Names() {
    static const std::vector<std::string> names = {"Tidecaller", "Amberhand", "Duskveil", "Emberjaw", "Mirewarden"};
    return names;
}

PlayerProfile FakePlayerProfileFactory::Create() const {
    PlayerProfile profile;
    // The same player id the offline team and heroes carry, so that a hero can be made for the profile.
    profile.Id = MockIds::Player();
    // These two ids are made afresh for each profile, while the player id stays the same.
    profile.LanternId = Commons::GuidAdapter::NewGuid().ToString();
    profile.LanternSessionId = Commons::GuidAdapter::NewGuid().ToString();
    profile.DeviceId = _deviceId;
    auto random = Commons::MT32RandomFactory::Instance().Create();
    // The list's size bounds the draw, so a name added to the list takes part without a change
    // here.
    profile.Name = Names()[static_cast<std::size_t>(random->Next(static_cast<std::int32_t>(Names().size())))];
    profile.Level = 1;
    return profile;
}

FakeReadOnlyConfigHandler::FakeReadOnlyConfigHandler() {
    using namespace FakeApiGatewayClientFile;
    // A record has to be filed here to be found later; FindValue has no fallback for other keys.
    File(_records, PlayerResourceConfig{});
    File(_records, MakeLeveling());
    File(_records, MakeUnlocking());
    File(_records, MakeStarRating());
    File(_records, MakePlayerLeveling());
    File(_records, MakeShield());
    File(_records, MakePower());
    File(_records, MakeStats());
    File(_records, MakeAscension());
    File(_records, MakeAbilityUpgrade());
    File(_records, MakeTeam());
    PurchaseConfig purchases;
    // The list is set but empty, so a reader finds the record and no exchanges in it.
    purchases.PurchaseTables = std::vector<PurchaseTable>{};
    File(_records, purchases);
}

std::optional<boost::json::value> FakeReadOnlyConfigHandler::FindValue(const std::string& key) const {
    auto found = _records.find(key);
    // A missing key and a stored null give the same answer, so a caller cannot tell them apart.
    if (found == _records.end() || found->second.is_null()) {
        return std::nullopt;
    }
    return found->second;
}

// The factory is called once and its profile kept, so the id and the drawn name stay the same for
// the life of this client.
FakePlayerProfileClient::FakePlayerProfileClient(const FakePlayerProfileFactory& factory,
                                                 PlayerLevelingConfig levelingConfig)
    : PlayerProfileClient(nullptr), _profile(factory.Create()), _levelingConfig(std::move(levelingConfig)) {}

// Looks the next level up by its number, not by position, and does not look at experience. From
// level 2 it finds row 3 and returns its 300 SoftCurrency and 5 HardCurrency. At level 10 there is
// no row 11, so it throws before the profile is touched. The rewards are only reported; no balance
// is raised.
std::optional<PlayerLevelingResult> FakePlayerProfileClient::LevelUp() {
    std::int32_t nextLevel = _profile.Level + 1;
    const auto& levels = _levelingConfig.Levels;
    auto row = std::find_if(levels.begin(), levels.end(), [&](const auto& level) { return level.Level == nextLevel; });
    if (row == levels.end()) {
        throw Commons::InvalidOperationException("There is no level " + std::to_string(nextLevel) + ".");
    }
    PlayerLevelingResult result;
    result.Profile = _profile;
    result.Profile.Level = nextLevel;
    result.Rewards = row->Rewards;
    _profile = result.Profile;
    return result;
}

FakePlayerResourcesClient::FakePlayerResourcesClient(const FakePlayerProfileClient& profiles)
    : PlayerResourcesClient(nullptr), _playerId(profiles.Profile().Id) {}

Commons::Task<std::vector<PlayerResource>> FakePlayerResourcesClient::GetPlayerResourcesAsync() {
    std::vector<PlayerResource> balances;
    // Constants, so rewards from battles or levelling never show up in a later answer.
    const std::pair<std::string, std::int64_t> rows[] = {{"CampaignEnergy", 1000},    {"SoftCurrency", 100},
                                                         {"HardCurrency", 5},         {"XpPotion", 5},
                                                         {MockIds::HeroToken(1), 50}, {"PlayerExperience", 100}};
    for (const auto& [resourceId, amount] : rows) {
        PlayerResource balance;
        balance.PlayerId = _playerId;
        balance.ResourceId = resourceId;
        balance.Amount = amount;
        balances.push_back(std::move(balance));
    }
    return Commons::Task<std::vector<PlayerResource>>::FromResult(std::move(balances));
}

// The hero list is built from _playerId, so that member must stay declared before _heroes: members
// are initialised in the order of their declaration.
FakePlayerCombatantsClient::FakePlayerCombatantsClient(const FakePlayerProfileClient& profiles)
    : PlayerCombatantsClient(nullptr), _playerId(profiles.Profile().Id), _heroes(MockHeroes(_playerId)) {}

std::optional<ProgressionResult> FakePlayerCombatantsClient::LevelUp(const Commons::Guid& combatantId) {
    return Improve(combatantId, true);
}

std::optional<ProgressionResult> FakePlayerCombatantsClient::StarUp(const Commons::Guid& combatantId) {
    return Improve(combatantId, false);
}

// Shared by LevelUp and StarUp, which differ only in whether the level or the stars go up by one.
// The stat increments and the 200 power are the same for both, and no upper limit is applied. The
// changed hero replaces the old one in the list, so repeated calls add up: a power of 1000 becomes
// 1200, then 1400. An unknown id throws and changes nothing.
std::optional<ProgressionResult> FakePlayerCombatantsClient::Improve(const Commons::Guid& combatantId, bool levelUp) {
    auto found = std::find_if(_heroes.begin(), _heroes.end(), [&](const auto& hero) { return hero.Id == combatantId; });
    if (found == _heroes.end()) {
        throw Commons::KeyNotFoundException("The offline player has no hero with id '" + combatantId.ToString() + "'.");
    }
    const PlayerCombatant& old = *found;
    Stats stats;
    stats.Health = old.Stats.Health + Commons::FixedPoint(100);
    stats.Critical = old.Stats.Critical + Commons::FixedPoint(20);
    stats.Speed = old.Stats.Speed + Commons::FixedPoint(10);
    stats.Spirit = old.Stats.Spirit + Commons::FixedPoint(23);
    stats.Attack = old.Stats.Attack + Commons::FixedPoint(23);
    // The power of 0 only fills the parameter and is overwritten below. Hero does not take tier,
    // stars or level, so they must be carried over here or they would fall back to defaults.
    PlayerCombatant replacement =
        FakeApiGatewayClientFile::Hero(old.Id, old.CharacterId, old.PlayerId, old.Color, 0, stats);
    replacement.AscensionTier = old.AscensionTier;
    replacement.Stars = levelUp ? old.Stars : old.Stars + 1;
    replacement.Level = levelUp ? old.Level + 1 : old.Level;
    replacement.Power = old.Power + Commons::FixedPoint(200);
    *found = replacement;
    return ProgressionResult{replacement, {}};
}

// Only the character id comes from the caller. The hero id, colour, stats and power are fixed, so
// unlocking two characters returns two heroes with the same id.
std::optional<ProgressionResult> FakePlayerCombatantsClient::Unlock(const Commons::Guid& characterId) {
    Stats stats;
    stats.Health = Commons::FixedPoint(800);
    stats.Critical = Commons::FixedPoint(10);
    stats.Speed = Commons::FixedPoint(1);
    stats.Spirit = Commons::FixedPoint(123);
    stats.Attack = Commons::FixedPoint(623);
    return ProgressionResult{
        FakeApiGatewayClientFile::Hero(MockIds::Hero(5), characterId, _playerId, CharacterColor::Green, 6240, stats),
        {}};
}

FakeCombatClient::FakeCombatClient()
    : CombatClient(nullptr),
      _rewards{{"SoftCurrency", 300}, {"HardCurrency", 5}, {"PlayerExperience", 123}, {MockIds::NpcToken(), 5}} {}

std::optional<CombatContext> FakeCombatClient::Start(const CombatContext& context) {
    CombatContext signed_ = context;
    auto ticks = static_cast<std::uint64_t>(Commons::DateTimeProvider::UtcNow().Ticks());
    // Keeps the low 32 bits of the clock and reads them as a signed number, so the seed can be
    // negative: low bits of 0xFFFFFFFF give -1.
    signed_.Seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks & 0xFFFFFFFFU));
    signed_.Signature = Commons::GuidAdapter::NewGuid().ToString();
    // Only one signature is remembered. After two starts that hand out A and then B, a result with
    // A is refused and one with B is rewarded.
    _lastSignature = signed_.Signature;
    return signed_;
}

std::optional<LootResults> FakeCombatClient::Resolve(const CombatResult& result) {
    if (result.Signature != _lastSignature) {
        throw Commons::ForbiddenException("");
    }
    // The balances never change offline, but the list is always there for the wallet to walk.
    return LootResults{_rewards, std::vector<PlayerResource>{}};
}

// The answer is fixed, since Resolve below records nothing: dungeon1 counts as finished from the
// start and no other dungeon is ever added.
std::vector<DungeonFinished> FakeDungeonClient::GetAllFinished() {
    DungeonFinished finished;
    finished.DungeonId = "dungeon1";
    return {finished};
}

// Gives 1 SoftCurrency whatever the dungeon, with a balance list that is present but empty, as in
// the combat client.
std::optional<LootResults> FakeDungeonClient::Resolve(const std::string& /*dungeonId*/) {
    return LootResults{std::vector<ResourceQuantity>{{"SoftCurrency", 1}}, std::vector<PlayerResource>{}};
}

// The order matters. The profile client needs the level table from the config handler, the
// resource and hero clients read the player id from the profile client, and the combat state
// factory takes the team client and the repositories. Each must exist before it is used.
FakeApiGatewayClient::FakeApiGatewayClient(const std::string& deviceId) : ApiGatewayClient(nullptr, nullptr) {
    auto blueprints = std::make_shared<FakeBlueprintClients>();
    Blueprints = blueprints;
    FakePlayerProfileFactory profileFactory(deviceId);
    auto configHandler = std::make_shared<FakeReadOnlyConfigHandler>();
    ConfigHandler = configHandler;
    auto profiles =
        std::make_shared<FakePlayerProfileClient>(profileFactory, configHandler->Get<PlayerLevelingConfig>());
    PlayerProfileClient = profiles;
    PlayerResourcesClient = std::make_shared<FakePlayerResourcesClient>(*profiles);
    PlayerCombatantsClient = std::make_shared<FakePlayerCombatantsClient>(*profiles);
    PlayerTeamClient = std::make_shared<FakePlayerTeamClient>();
    CombatClient = std::make_shared<FakeCombatClient>();
    DungeonClient = std::make_shared<FakeDungeonClient>();
    // The class name is qualified because the member of the same name hides it here.
    CombatStateFactory =
        std::make_shared<Tidereach::CombatStateFactory>(PlayerTeamClient, Blueprints->DungeonRepository,
                                                        Blueprints->CharacterRepository, Blueprints->AbilityRepository);
}

Commons::Task<std::string> FakeApiGatewayClient::AuthAsync() {
    return Commons::Task<std::string>::FromResult(std::string());
}

// Each call builds a new back-end, so levels, heroes and the battle signature start over. The text
// given here ends up as the profile's DeviceId.
std::shared_ptr<ApiGatewayClient> FakeApiGatewayClientFactory::Create(const HttpClientPointer& /*httpClient*/) {
    return std::make_shared<FakeApiGatewayClient>("debug");
}

}  // namespace Zentor::Tidereach
