/*
 * Builds a small, fully predictable game world on disk, and gives tests a client that plays in it
 * over HTTP. The world writes its blueprints into a temporary folder when it is made, and gateways
 * are then started with options that point there. A Player signs in on construction and sends its
 * bearer with later requests. PlayBattle loads the same blueprints, fights the battle locally from
 * the context the gateway signed, and returns the log to post back. Amounts, prices and drops are
 * fixed here, and the tests' expected balances are worked out from them.
 */
#include "standins/gateway/GatewayWorld.h"

#include "battle/ai/AiInputStrategy.h"
#include "battle/engine/CombatManager.h"
#include "battle/state/CombatStateFactory.h"
#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/PlayerTeam.h"
#include "domain/combatants/StatsCalculator.h"
#include "domain/merchants/Merchant.h"
#include "domain/profiles/PlayerProfile.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "domain/resources/PlayerResource.h"
#include "foundation/json/Json.h"
#include "standins/gateway/rules/Blueprints.h"

#include <gtest/gtest.h>

#include <random>

namespace Zentor::Tidereach::Gateway::Testing {

namespace GatewayWorldDetail {
using Commons::FixedPoint;
using Commons::Guid;

// Pads the number to the twelve digits of the last group, so Id(11) ends in 000000000011. The
// numbers must not collide within a kind of record: abilities use 11 and 12, characters 21, 22 and
// 31, nodes 101 to 106 and 201 to 206, loot items 501 to 503.
Guid Id(int number) {
    return Guid::Parse(fmt::format("00000000-0000-0000-0000-{:012d}", number));
}

// Both ends are included: Flat(1, 8, 1) holds the keys 1 to 8, each with the factor 1. With equal
// factors a hero's level or stars do not shift the numbers.
StarFactorMap Flat(int first, int last, int value) {
    StarFactorMap table;
    for (int key = first; key <= last; ++key) {
        table[key] = FixedPoint(value);
    }
    return table;
}

// The id comes from the config type itself, so each type is stored once, under its own key.
template <typename T>
void PutConfig(Commons::JsonConfigRepository& configs, const T& record) {
    Commons::ConfigItem item;
    item.Id = std::string(T::ConfigKey);
    item.Value = Commons::Json::ToValue(record);
    configs.Create(item);
}

// Inputs are given as the small numbers that Id() turns into node ids, and their order is kept. A
// node without a value leaves AssignedValue unset.
AbilityNode Node(int id, std::string controller, std::vector<int> inputs, std::optional<std::string> value = {}) {
    AbilityNode node;
    node.Id = Id(id);
    node.Controller = std::move(controller);
    for (int input : inputs) {
        node.InputNodes.push_back(Id(input));
    }
    if (value) {
        node.AssignedValue = AbilityNodeData(*value);
    }
    return node;
}

/// Damage to the selected enemy: Targets, then Damage reading the targets, amount, colour and piercing.
Ability StrikeAbility(const Guid& id, int base, const std::string& amount) {
    Ability ability;
    ability.Id = id;
    ability.Name = "Strike " + amount;
    // With base 100 the nodes are 101 to 106, and Damage, node 106, reads 102, 103, 104 and 105.
    // The order of these inputs decides which one is the amount and which the colour. Two
    // abilities need bases at least six apart.
    ability.Nodes = {Node(base + 1, "AssignedVariable", {}, "SelectedEnemy"),
                     Node(base + 2, "Targets", {base + 1}),
                     Node(base + 3, "AssignedVariable", {}, amount),
                     Node(base + 4, "AssignedVariable", {}, "None"),
                     Node(base + 5, "AssignedVariable", {}, "0"),
                     Node(base + 6, "Damage", {base + 2, base + 3, base + 4, base + 5})};
    // Outputs form a plain chain in list order, 101 to 102 and so on up to 106, which has none.
    // Writing index + 1 < size keeps an empty list from wrapping round, as size - 1 would.
    for (std::size_t index = 0; index + 1 < ability.Nodes.size(); ++index) {
        ability.Nodes[index].OutputNodes = {ability.Nodes[index + 1].Id};
    }
    return ability;
}

// Both heroes differ just in id, name and token. Colour and role have to match the stones that
// WriteBalancing asks for on ascension.
Character Hero(const Guid& id, const std::string& name, const std::string& token) {
    Character hero;
    hero.Id = id;
    hero.Name = name;
    hero.AssetId = name;
    hero.BaseStats.Health = FixedPoint(1000);
    hero.BaseStats.Attack = FixedPoint(100);
    hero.BaseStats.Spirit = FixedPoint(10);
    hero.BaseStats.Speed = FixedPoint(20);
    hero.BaseColor = CharacterColor::Red;
    hero.ActiveAbilityIds = {WorldIds::Strike()};
    hero.HeroAttributes = HeroAttributes{HeroRarity::Rare, HeroRole::Tank, token};
    return hero;
}

// Without a rate, ExchangeRates stays as a new Resource has it.
Resource MakeResource(const std::string& id, std::optional<ExchangeRate> rate = {}) {
    Resource resource;
    resource.Id = id;
    resource.Name = id;
    if (rate) {
        resource.ExchangeRates = std::vector{*rate};
    }
    return resource;
}

// The least and the greatest amount are equal, so a drop of this item has no random size. With a
// single leaf in each table, tests can expect exact balances.
LootTableItem Leaf(int id, const std::string& resource, int amount) {
    LootTableItem item;
    item.Id = Id(id);
    item.ResourceId = resource;
    item.DropValue = 1;
    item.MinAmount = amount;
    item.MaxAmount = amount;
    return item;
}

LootTable Table(const std::string& id, std::vector<LootTableItem> items) {
    LootTable table;
    table.Id = id;
    table.Name = id;
    table.Items = std::move(items);
    return table;
}

void WriteBalancing(Commons::JsonConfigRepository& configs) {
    PlayerResourceConfig resources;
    resources.SoftCurrencyResourceId = "currency_soft";
    resources.PlayerExperienceResourceId = "player_xp";
    resources.XpPotionResourceId = "xp_potion";
    // Clears whatever a new config already lists, so that a new player starts with exactly the
    // balances below.
    resources.DefaultResources.clear();
    // Tests count on these amounts: 100 currency_hard pays for ten pulls, and 3 energy for three
    // dungeon entries. token_b is left out on purpose of the counting, so its balance is 10 for
    // each pull made.
    for (auto [id, amount] : std::vector<std::pair<std::string, int>>{{"currency_soft", 1000},
                                                                      {"currency_hard", 100},
                                                                      {"energy", 3},
                                                                      {"xp_potion", 10},
                                                                      {"token_a", 20},
                                                                      {"red_stone", 5},
                                                                      {"vale_stone", 5},
                                                                      {"tank_stone", 5},
                                                                      {"catalyst", 5}}) {
        PlayerResource balance;
        balance.ResourceId = id;
        balance.Amount = amount;
        resources.DefaultResources.push_back(balance);
    }
    PutConfig(configs, resources);
    // A new player owns HeroA alone; HeroB has to be unlocked.
    PutConfig(configs, PlayerTeamConfig{{WorldIds::HeroA()}});
    // Ten tokens for a rare hero, exactly what one pull of g1 drops in token_b.
    PutConfig(configs, UnlockingConfig{{UnlockingThreshold{HeroRarity::Rare, 1, 10}}});
    PutConfig(configs, StatsCalculationConfig{Flat(1, 8, 1), Flat(1, 8, 1), Flat(1, 8, 1)});
    PowerCalculationConfig power;
    power.AttackNormalisedFactor = power.SpiritNormalisedFactor = FixedPoint(1);
    power.HealthNormalisedFactor = power.PowerNormalisedFactor = FixedPoint(1);
    power.AbilityLevelContributionPoints = Flat(0, 8, 1);
    power.PassiveAbilityCountContributionPoints = Flat(0, 8, 0);
    power.AscensionTierContributionPoints = Flat(0, 8, 0);
    PutConfig(configs, power);
    PutConfig(configs, ShieldCalculationConfig{Flat(0, 8, 0)});
    LevelingConfig leveling;
    // Level 1 needs no entry, as heroes begin there; the list covers the steps to levels 2 through
    // 10.
    for (int level = 2; level <= 10; ++level) {
        leveling.LevelingRequirements.push_back(LevelRequirements{level, 1, 10});
    }
    PutConfig(configs, leveling);
    StarRatingConfig stars;
    stars.StarRatingRequirements = {StarRatingRequirements{HeroRarity::Rare, {{2, 5}, {3, 5}, {4, 5}}}};
    PutConfig(configs, stars);
    AscensionRequirements tier;
    // One stone of each kind and one catalyst, against five of each in the starting wallet. The
    // maps list just the red colour, the Vale race and the tank role, so a hero of another kind
    // would find no entry.
    tier.Tier = 2;
    tier.Color = {1, {{CharacterColor::Red, "red_stone"}}};
    tier.Racial = {1, {{CharacterRace::Vale, "vale_stone"}}};
    tier.Role = {1, {{HeroRole::Tank, "tank_stone"}}};
    tier.Catalyst = {1, "catalyst"};
    PutConfig(configs, AscensionConfig{{tier}});
    AbilityUpgradeConfig upgrades;
    for (int level = 2; level <= 7; ++level) {
        upgrades.Requirements.push_back(AbilityUpgradeRequirements{level, 10, {}});
    }
    PutConfig(configs, upgrades);
    // Level 3 lies at 100000, far beyond what the tests earn, so their one level-up ends at level
    // 2.
    PutConfig(configs, PlayerLevelingConfig{{PlayerLevel{1, 0, {}}, PlayerLevel{2, 50, {{"currency_hard", 5}}},
                                             PlayerLevel{3, 100000, {}}}});
    // The one purchase table: five energy at a time, for currency_hard. Tests rely on there being
    // no table for other currencies.
    PurchaseTable energy;
    energy.ResourceForSale = ResourceQuantity{"energy", 5};
    energy.CostResourceId = "currency_hard";
    energy.Costs = std::vector<std::int32_t>{5, 10};
    PurchaseConfig purchases;
    purchases.PurchaseTables = std::vector{energy};
    PutConfig(configs, purchases);
}

// One dungeon with one wave of one enemy, so a battle is over quickly. The records refer to each
// other by id: the dungeon names campaign c1, whose chapter lists d1 in turn, and its loot table
// loot_d1 is written afterwards by WriteShops.
void WriteDungeons(const Blueprints& blueprints) {
    Dungeon dungeon;
    dungeon.Id = "d1";
    dungeon.Name = "Drowned Steps";
    dungeon.CampaignId = "c1";
    dungeon.Requirements = DungeonRequirements{};
    // One energy for each entry, so a battle takes the starting balance from 3 to 2.
    dungeon.Cost = DungeonResourceCost{"energy", 1};
    dungeon.Rewards = DungeonRewards{100, 60, DungeonLootTable{"loot_d1", 1}};
    Wave wave;
    wave.Id = Id(900);
    wave.Index = 0;
    wave.Enemies = {Enemy{WorldIds::Enemy(), 1, std::nullopt}};
    dungeon.Waves = {wave};
    blueprints.Dungeons->Create(dungeon);
    Campaign campaign;
    campaign.Id = "c1";
    campaign.Name = "Coast";
    Chapter chapter;
    chapter.Id = "c1-1";
    chapter.DungeonIds = {"d1"};
    campaign.Chapters = {chapter};
    blueprints.Campaigns->Create(campaign);
}

void WriteShops(const Blueprints& blueprints) {
    blueprints.LootTables->Create(Table("loot_d1", {Leaf(501, "xp_potion", 2)}));
    blueprints.LootTables->Create(Table("loot_merchant", {Leaf(502, "xp_potion", 5)}));
    blueprints.LootTables->Create(Table("loot_gacha", {Leaf(503, "token_b", 10)}));
    Merchant merchant;
    merchant.Id = "m1";
    merchant.Name = "Tide Trader";
    merchant.CurrencyResourceId = "currency_soft";
    // 3600 seconds is the hour by which the restock test moves its clock; change both together.
    merchant.RestockInSeconds = 3600;
    merchant.RefreshCost = 10;
    merchant.LootTables = {MerchantLootTable{1, "loot_merchant"}};
    blueprints.Merchants->Create(merchant);
    Gacha gacha;
    gacha.Id = "g1";
    gacha.Name = "Tome";
    gacha.LootTableId = "loot_gacha";
    // Ten currency_hard buys ten token_b, so the two balances of a player who does nothing but
    // pull add up to 100.
    gacha.Cost = RollCost{"currency_hard", 10};
    blueprints.Gachas->Create(gacha);
}

// Writes through a Blueprints object that ends with this function, before a gateway or a test
// opens the folder.
void WriteWorld(const std::string& folder) {
    Blueprints blueprints(folder);
    for (const auto& id : {"currency_soft", "currency_hard", "energy", "player_xp", "token_a", "token_b", "red_stone",
                           "vale_stone", "tank_stone", "catalyst"}) {
        blueprints.Resources->Create(MakeResource(id));
    }
    // The potion is what the merchant stocks, and it is the one resource given an exchange rate,
    // in the currency the merchant takes.
    blueprints.Resources->Create(MakeResource("xp_potion", ExchangeRate{"currency_soft", 2}));
    blueprints.Abilities->Create(StrikeAbility(WorldIds::Strike(), 100, "500"));
    blueprints.Abilities->Create(StrikeAbility(WorldIds::Claw(), 200, "1"));
    blueprints.Characters->Create(Hero(WorldIds::HeroA(), "Ara", "token_a"));
    blueprints.Characters->Create(Hero(WorldIds::HeroB(), "Bex", "token_b"));
    Character enemy;
    enemy.Id = WorldIds::Enemy();
    enemy.Name = "Gull";
    // Ten health against a strike of 500, while the claw's amount is 1 against a hero's 1000
    // health. The battle is meant to be won without losses, which the tests need for the full
    // rating.
    enemy.BaseStats.Health = FixedPoint(10);
    enemy.BaseStats.Attack = FixedPoint(1);
    enemy.BaseStats.Speed = FixedPoint(5);
    enemy.ActiveAbilityIds = {WorldIds::Claw()};
    enemy.NpcAttributes = NpcAttributes{};
    blueprints.Characters->Create(enemy);
    WriteDungeons(blueprints);
    WriteShops(blueprints);
    WriteBalancing(*blueprints.Configs);
}
}  // namespace GatewayWorldDetail

Commons::Guid WorldIds::Strike() {
    return GatewayWorldDetail::Id(11);
}
Commons::Guid WorldIds::Claw() {
    return GatewayWorldDetail::Id(12);
}
Commons::Guid WorldIds::HeroA() {
    return GatewayWorldDetail::Id(21);
}
Commons::Guid WorldIds::HeroB() {
    return GatewayWorldDetail::Id(22);
}
Commons::Guid WorldIds::Enemy() {
    return GatewayWorldDetail::Id(31);
}

GatewayWorld::GatewayWorld() {
    std::random_device device;
    // The random number keeps worlds apart, so tests running side by side do not share a store.
    _root = std::filesystem::temp_directory_path() / ("tidereach-gateway-" + std::to_string(device()));
    std::filesystem::create_directories(_root / "blueprints");
    GatewayWorldDetail::WriteWorld(BlueprintFolder());
}

GatewayWorld::~GatewayWorld() {
    std::error_code ignored;
    // The overload with an error code does not throw, as a destructor needs.
    std::filesystem::remove_all(_root, ignored);
}

// Each call names the same two folders, so a second gateway made from these options finds the
// store of the first.
GatewayOptions GatewayWorld::Options(bool debugRoutes) const {
    GatewayOptions options;
    options.DataDirectory = DataFolder();
    options.BlueprintDirectory = BlueprintFolder();
    options.DebugRoutes = debugRoutes;
    return options;
}

Player::Player(int port, std::string deviceId)
    : _client(std::make_unique<httplib::Client>("127.0.0.1", port)), _deviceId(std::move(deviceId)) {
    // Sends small requests at once instead of letting TCP hold them back to gather more data.
    _client->set_tcp_nodelay(true);
    _client->set_keep_alive(true);
    // Paths go out as written, the way the game's client sends its already encoded queries.
    _client->set_url_encode(false);
    SignIn();
}

void Player::SignIn() {
    // Without a bearer Send adds no Authorization header, so a repeated sign-in does not carry the
    // old one.
    _bearer.clear();
    // The device id is pasted into the JSON as it is, so it must hold no quotes or backslashes. If
    // the sign-in fails, Ok records the failure and goes on, and reading Bearer from a reply
    // without it throws.
    auto reply = Ok(Post("auth", R"({"DeviceAccountId":")" + _deviceId + R"(","DistChannel":"GooglePlay"})"));
    _bearer = std::string(reply.at("Bearer").as_string());
}

// Paths come without the leading slash, already encoded. A method other than GET, POST or PUT is
// sent as DELETE, and GET and DELETE drop the body.
Answer Player::Send(const std::string& method, const std::string& path, const std::string& body) {
    httplib::Headers headers;
    if (!_bearer.empty()) {
        headers.emplace("Authorization", "Bearer " + _bearer);
    }
    httplib::Result result = method == "GET"    ? _client->Get("/" + path, headers)
                             : method == "POST" ? _client->Post("/" + path, headers, body, "application/json")
                             : method == "PUT"  ? _client->Put("/" + path, headers, body, "application/json")
                                                : _client->Delete("/" + path, headers);
    if (!result) {
        // Status 0 means that no answer came at all, for instance because the gateway was killed;
        // the crash test ends its loop on it.
        return Answer{0, nullptr};
    }
    boost::json::error_code error;
    auto parsed = boost::json::parse(result->body, error);
    // A body that is not JSON is kept as a JSON string, so the caller can still print or compare
    // it.
    return Answer{result->status, error ? boost::json::value(result->body) : parsed};
}

Answer Player::Get(const std::string& path) {
    return Send("GET", path, {});
}

Answer Player::Post(const std::string& path, const std::string& body) {
    return Send("POST", path, body);
}

boost::json::value Player::Ok(const Answer& answer) const {
    // An expectation that does not stop the test: the body is returned even after a failure, and
    // reading members from it may then throw.
    EXPECT_EQ(answer.Status, 200) << boost::json::serialize(answer.Body);
    return answer.Body;
}

std::int64_t Player::Balance(const std::string& resourceId) {
    auto balances = Ok(Get("player/resources"));
    for (const auto& balance : balances.as_array()) {
        if (balance.at("ResourceId").as_string() == resourceId) {
            return balance.at("Amount").to_number<std::int64_t>();
        }
    }
    // A resource the player has no record of counts as 0, which suits token_b before the first
    // pull.
    return 0;
}

namespace GatewayWorldDetail {
// Hands the state factory the heroes fetched from the gateway instead of reading a store. The
// battle has one team, so the id is ignored; Get gives null, so this serves callers that need
// nothing but the combatants.
class TeamAsStarted final : public IReadOnlyPlayerTeamRepository {
public:
    explicit TeamAsStarted(Commons::ItemList<PlayerCombatant> heroes) : _heroes(std::move(heroes)) {}
    Commons::ItemPtr<PlayerTeam> Get(const Guid& /*id*/) const override { return nullptr; }
    Commons::ItemList<PlayerCombatant> GetCombatants(const Guid& /*id*/) const override { return _heroes; }

private:
    Commons::ItemList<PlayerCombatant> _heroes;
};

// Starts turns until one waits for an action, and returns true with that turn open. It returns
// false when the battle is decided, or after 1000 turns without an action, so a stuck battle
// cannot hang the test. The end is checked before StartTurn, so no turn begins in a finished
// battle.
bool NextActionTurn(CombatManager& manager) {
    for (int turn = 0; turn < 1000; ++turn) {
        const auto& state = *manager.State();
        if (state.Players->AllDead() || state.Dungeon->IsCompleted()) {
            return false;
        }
        manager.StartTurn();
        if (manager.Controller().TurnInProcess()) {
            return true;
        }
    }
    return false;
}
}  // namespace GatewayWorldDetail

// The heroes must be as they were when the battle started: fetched after the start and before a
// level-up, or the local fight may differ from the gateway's. Dungeon, characters and abilities
// come from the same blueprint folder the gateway uses.
std::string PlayBattle(const GatewayWorld& world, const boost::json::value& signedContext,
                       const boost::json::value& teamCombatants) {
    using namespace GatewayWorldDetail;
    Blueprints blueprints(world.BlueprintFolder());
    Commons::ItemList<PlayerCombatant> heroes;
    for (const auto& hero : teamCombatants.as_array()) {
        heroes.push_back(std::make_shared<const PlayerCombatant>(Commons::Json::FromValue<PlayerCombatant>(hero)));
    }
    auto factory = std::make_shared<CombatStateFactory>(std::make_shared<TeamAsStarted>(heroes), blueprints.Dungeons,
                                                        blueprints.Characters, blueprints.Abilities);
    CombatManager manager(factory);
    auto context = Commons::Json::FromValue<CombatContext>(signedContext);
    manager.Initialize(context);
    AiInputStrategy ai;
    CombatResult result;
    // The signature ties the log to the battle the gateway started, so it is copied over
    // unchanged.
    result.Signature = context.Signature;
    // The limit is tested first, so no new turn is opened once 200 actions are recorded. A log cut
    // off there is still returned, without the end of the battle.
    while (result.Actions.size() < 200 && NextActionTurn(manager)) {
        auto action = ai.Execute(*manager.State());
        manager.Execute(action);
        // Recorded in the order played, since the log stands for the whole sequence of the battle.
        result.Actions.push_back(action);
    }
    return Commons::Json::Serialize(result);
}

}  // namespace Zentor::Tidereach::Gateway::Testing
