/*
 * Builds the fixed design data of the offline back-end in memory: each repository fills its list
 * once in its constructor through small builder helpers and afterwards only reads it, while the
 * campaign is assembled again at each call. The lists refer to one another by text ids, so a
 * character names abilities, a campaign names dungeons, and a dungeon names enemies and a loot
 * table; a renamed id has to change in both places. FakeBlueprintClients gathers the repositories
 * in one bundle. The one state that changes after construction is the team in
 * FakePlayerTeamClient, which SetLeader reorders.
 */
#include "backend/mock/FakeRepositories.h"

#include "foundation/identity/GuidExtensions.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach {
namespace FakeRepositoriesFile {

using Commons::FixedPoint;

/// An ability whose graph is a chain of constant nodes feeding one effect node, in chain order.
std::shared_ptr<const Ability> MakeAbility(const std::string& idText, std::string name, std::string description,
                                           std::int32_t cooldown, AbilityBehaviour behaviour, AbilityType type,
                                           const std::vector<std::string>& values, const std::string& effect) {
    Ability ability;
    ability.Id = Commons::AsGuid(idText);
    ability.Name = std::move(name);
    ability.Description = std::move(description);
    ability.Cooldown = cooldown;
    ability.Behaviour = behaviour;
    ability.Type = type;
    std::vector<Commons::Guid> valueIds;
    // The bound is inclusive because the effect node comes on top of the value nodes: four values
    // give Node1 to Node5, with Node5 as the effect. The ids are all set before any links, since
    // each node below refers to the id of the one after it.
    for (std::size_t index = 0; index <= values.size(); ++index) {
        AbilityNode node;
        node.Id = Commons::AsGuid(idText + "Node" + std::to_string(index + 1));
        ability.Nodes.push_back(std::move(node));
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        auto& node = ability.Nodes[index];
        node.Controller = "AssignedVariable";
        node.AssignedValue = AbilityNodeData(values[index]);
        // The position after this one exists even for the last value, where it is the effect node.
        // No output names Node1, so AbilityGraph picks it as the start node.
        node.OutputNodes = {ability.Nodes[index + 1].Id};
        valueIds.push_back(node.Id);
    }
    // There is at least one node even when the list of values is empty, so back() is valid here.
    auto& effectNode = ability.Nodes.back();
    effectNode.Controller = effect;
    // The inputs keep the order of the values, and the effect tells them apart by position alone:
    // for healAbility input 0 is "SelectedAlly" and input 1 is "100". Reordering the texts of an
    // ability changes what its effect reads.
    effectNode.InputNodes = valueIds;
    // The chain ends here: none of the nodes has the empty id, so AbilityGraph resolves this
    // output to position -1.
    effectNode.OutputNodes = {Commons::Guid::Empty};
    return std::make_shared<const Ability>(std::move(ability));
}

// Critical and speed are the same for every combatant built here; only the other three vary. Both
// the character data and MockHeroes go through this helper, so a change to the constants reaches
// both.
Stats MakeStats(std::int32_t health, std::int32_t spirit, std::int32_t attack) {
    Stats stats;
    stats.Health = FixedPoint(health);
    stats.Spirit = FixedPoint(spirit);
    stats.Attack = FixedPoint(attack);
    stats.Critical = FixedPoint(10);
    stats.Speed = FixedPoint(1);
    return stats;
}

// One line of the character table, in the order the brace lists below fill it. The texts are plain
// pointers, so they have to outlive the row; the rows here use string literals, and MakeCharacter
// turns them into the character's own values.
struct CharacterRow {
    const char* IdText;
    const char* Name;
    const char* AssetId;
    CharacterColor Color;
    Stats BaseStats;
    bool Landing;
    std::vector<const char*> Active;
    CharacterRace Race;
};

std::vector<const char*> FourAbilities() {
    return {"damageAbility", "damageOverTimeAbility", "healAbility", "healOverTimeAbility"};
}

// Converts a row into a shared immutable character. Hero and NPC attributes are left unset here
// and are added by WithHero and WithNpc.
std::shared_ptr<const Character> MakeCharacter(const CharacterRow& row) {
    Character character;
    character.Id = Commons::AsGuid(row.IdText);
    character.Name = row.Name;
    character.AssetId = row.AssetId;
    character.BaseColor = row.Color;
    character.BaseStats = row.BaseStats;
    character.Race = row.Race;
    // There is one landing ability in the data, so the row needs only a flag; without it the id
    // keeps its default.
    if (row.Landing) {
        character.LandingAbilityId = Commons::AsGuid("landingAbility");
    }
    // These texts must match ids in FakeAbilityRepository. A misspelt one still yields a Guid and
    // only shows up later, as an ability that GetRange leaves out.
    for (const char* ability : row.Active) {
        character.ActiveAbilityIds.push_back(Commons::AsGuid(ability));
    }
    // The names are indexed by the numeric value of CharacterRace, so they must stay in the enum's
    // order, and a race added there needs a name here; otherwise the read runs past the array.
    const char* raceNames[] = {"Vale", "Human", "Mire"};
    character.Tags = std::vector<std::string>{raceNames[static_cast<int>(row.Race)]};
    return std::make_shared<const Character>(std::move(character));
}

// Works on a copy, since the character passed in is shared and const, and leaves that one as it
// was. Each of the two decorators sets its own attribute block only, so they can be nested in
// either order, as the Mire Warden shows by carrying both.
std::shared_ptr<const Character> WithHero(std::shared_ptr<const Character> character, HeroRarity rarity, HeroRole role,
                                          std::string token) {
    Character hero = *character;
    hero.HeroAttributes = HeroAttributes{rarity, role, std::move(token)};
    return std::make_shared<const Character>(std::move(hero));
}

std::shared_ptr<const Character> WithNpc(std::shared_ptr<const Character> character, NpcType type) {
    Character npc = *character;
    npc.NpcAttributes = NpcAttributes{type, Stats{}};
    return std::make_shared<const Character>(std::move(npc));
}

// The dungeons differ only in id, the asset of each wave and the dungeon they require; name, cost,
// power requirement, rewards and enemies are shared by all of them.
std::shared_ptr<const Dungeon> MakeDungeon(const std::string& id, const std::string& firstWave,
                                           const std::string& secondWave, const std::string& dungeonPlayed) {
    Dungeon dungeon;
    dungeon.Id = id;
    dungeon.Name = "Dark Dungeon";
    dungeon.CampaignId = MockIds::CampaignId;
    dungeon.Cost = DungeonResourceCost{"CampaignEnergy", 100};
    DungeonRequirements requirements;
    requirements.MinimumTeamPower = FixedPoint(500);
    requirements.DungeonPlayed = dungeonPlayed;
    dungeon.Requirements = requirements;
    DungeonRewards rewards;
    rewards.SoftCurrencyAmount = 50;
    // Has to equal the id of the table in FakeLootTableRepository, whose Get answers null for any
    // other.
    rewards.LootTable = DungeonLootTable{"lootTable1", 1};
    dungeon.Rewards = rewards;
    const std::string assets[] = {firstWave, secondWave};
    for (int index = 0; index < 2; ++index) {
        Wave wave;
        // The id text counts from one while Index counts from zero, so index 0 gets the id of
        // "wave1". The text holds no dungeon id, which means the first waves of different dungeons
        // share an id and are told apart by their dungeon.
        wave.Id = Commons::Hash("wave" + std::to_string(index + 1));
        wave.Index = index;
        wave.AssetId = assets[index];
        // Each wave places one npcCharacter2 between two npcCharacter1. The repeat is intended to
        // give separate Enemy entries, and both ids must exist in FakeCharacterRepository, whose
        // Get throws for an unknown one.
        for (const char* npc : {"npcCharacter1", "npcCharacter2", "npcCharacter1"}) {
            Enemy enemy;
            enemy.NpcId = Commons::AsGuid(npc);
            wave.Enemies.push_back(enemy);
        }
        dungeon.Waves.push_back(std::move(wave));
    }
    return std::make_shared<const Dungeon>(std::move(dungeon));
}

std::shared_ptr<const Resource> MakeResource(const std::string& id, const std::string& name, const std::string& icon,
                                             const std::string& description = {}) {
    Resource resource;
    resource.Id = id;
    resource.Name = name;
    resource.Description = description;
    resource.IconAssetPath = icon;
    return std::make_shared<const Resource>(std::move(resource));
}

// Linear search for the repositories keyed by text. An unknown id gives null, and of several equal
// ids the earliest stored wins. The result shares ownership, so it stays valid after the
// repository is gone.
template <typename T>
std::shared_ptr<const T> FirstWithId(const Commons::ItemList<T>& items, const std::string& id) {
    auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->Id == id; });
    return found == items.end() ? nullptr : *found;
}

template <typename TId>
bool Contains(const std::vector<TId>& ids, const TId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace FakeRepositoriesFile

using FakeRepositoriesFile::FirstWithId;

// This id and those of the team and heroes come from Commons::Hash, while abilities and characters
// use Commons::AsGuid. A lookup has to build its id with the same function as the data did.
Commons::Guid MockIds::Player() {
    return Commons::Hash("player1");
}

Commons::Guid MockIds::Team() {
    return Commons::Hash("playerTeam1");
}

// The number is not limited to the four stored heroes: 5 gives a valid id that MockHeroes does not
// contain.
Commons::Guid MockIds::Hero(int number) {
    return Commons::Hash("playerCombatant" + std::to_string(number));
}

std::string MockIds::HeroToken(int number) {
    const char* tokens[] = {"token_maren", "token_sol", "token_nyx", "token_brann"};
    // Numbers outside 1 to 4 are pulled to the nearest end instead of reading past the array: 0
    // gives "token_maren" and 7 gives "token_brann".
    return tokens[std::clamp(number, 1, 4) - 1];
}

std::string MockIds::NpcToken() {
    return "token_warden";
}

FakeAbilityRepository::FakeAbilityRepository() {
    using FakeRepositoriesFile::MakeAbility;
    // The texts in braces become the constant nodes in that order, and the last argument names the
    // controller of the effect node. The taunt, for example, becomes four constants and one
    // ModifyTargetConstraintOverTime node.
    _abilities = {
        MakeAbility("damageAbility", "Damage", "Strikes the chosen enemy.", 0, AbilityBehaviour::Debuff,
                    AbilityType::Active, {"SelectedEnemy", "300", "None", "0"}, "Damage"),
        // The taunt draws every enemy attack to its caster for three turns.
        MakeAbility("tauntAbility", "Taunt", "Draws the enemies' attacks for three turns.", 0, AbilityBehaviour::Buff,
                    AbilityType::Active, {"Self", "MustBeTargeted", "3", "Taunt"}, "ModifyTargetConstraintOverTime"),
        MakeAbility("damageOverTimeAbility", "Damage Over Time", "Wounds the chosen enemy for three turns.", 2,
                    AbilityBehaviour::Debuff, AbilityType::Active,
                    {"SelectedEnemy", "100", "None", "0", "3", "DamageOverTime"}, "DamageOverTime"),
        MakeAbility("healAbility", "Heal", "Heals the chosen ally.", 3, AbilityBehaviour::Buff, AbilityType::Active,
                    {"SelectedAlly", "100"}, "Heal"),
        MakeAbility("healOverTimeAbility", "Heal Over Time", "Heals every ally for three turns.", 4,
                    AbilityBehaviour::Buff, AbilityType::Active, {"AllAllies", "60", "3", "HealOverTime"},
                    "HealOverTime"),
        MakeAbility("landingAbility", "Breaker Tide", "A wave crashes over every enemy as the team lands.", 0,
                    AbilityBehaviour::Debuff, AbilityType::Landing, {"AllEnemies", "150", "Blue", "0"}, "Damage"),
    };
}

// Answers null for an unknown id, unlike the character repository, which throws. FirstWithId takes
// text ids only, so the search by Guid is written out here.
Commons::ItemPtr<Ability> FakeAbilityRepository::Get(const Commons::Guid& id) const {
    auto found = std::find_if(_abilities.begin(), _abilities.end(), [&](const auto& item) { return item->Id == id; });
    return found == _abilities.end() ? nullptr : *found;
}

Commons::ItemList<Ability> FakeAbilityRepository::GetRange(const std::vector<Commons::Guid>& ids) const {
    Commons::ItemList<Ability> result;
    // Walking the stored list rather than the ids means that a repeated id yields one ability and
    // an unknown id yields none. The result can be shorter than the request, so callers must match
    // by id and not by position.
    for (const auto& ability : _abilities) {
        if (FakeRepositoriesFile::Contains(ids, ability->Id)) {
            result.push_back(ability);
        }
    }
    return result;
}

FakeCharacterRepository::FakeCharacterRepository() {
    using FakeRepositoriesFile::CharacterRow;
    using FakeRepositoriesFile::FourAbilities;
    using FakeRepositoriesFile::MakeCharacter;
    using FakeRepositoriesFile::MakeStats;
    using FakeRepositoriesFile::WithHero;
    using FakeRepositoriesFile::WithNpc;
    // Built apart from the others because she has a description, which CharacterRow does not
    // carry.
    auto maren = MakeCharacter({"playerCharacter1",
                                "Maren Tidecaller",
                                "ishbel",
                                CharacterColor::Blue,
                                MakeStats(1300, 123, 223),
                                true,
                                {"damageAbility", "tauntAbility", "healAbility", "healOverTimeAbility"},
                                CharacterRace::Vale});
    // MakeCharacter returns a const object, so the description can only be set on a copy.
    Character marenWithStory = *maren;
    marenWithStory.Description =
        "Keeper of the last lighthouse on the drowned coast, she calls the tide to shield those who sail with her.";
    // The first four are the player's heroes, and their id texts are the ones MockHeroes composes
    // from 1 to 4. The two NPCs after them are the enemies that MakeDungeon places in its waves.
    _characters = {
        WithHero(std::make_shared<const Character>(std::move(marenWithStory)), HeroRarity::Rare, HeroRole::Tank,
                 MockIds::HeroToken(1)),
        WithHero(MakeCharacter({"playerCharacter2", "Sol Amberhand", "kestrel", CharacterColor::Yellow,
                                MakeStats(900, 321, 123), false, FourAbilities(), CharacterRace::Vale}),
                 HeroRarity::Epic, HeroRole::Support, MockIds::HeroToken(2)),
        WithHero(MakeCharacter({"playerCharacter3", "Nyx Duskveil", "marrow", CharacterColor::Purple,
                                MakeStats(700, 325, 221), false, FourAbilities(), CharacterRace::Vale}),
                 HeroRarity::Rare, HeroRole::Damage, MockIds::HeroToken(3)),
        WithHero(MakeCharacter({"playerCharacter4", "Brann Emberjaw", "orla", CharacterColor::Red,
                                MakeStats(800, 123, 623), false, FourAbilities(), CharacterRace::Human}),
                 HeroRarity::Legendary, HeroRole::Damage, MockIds::HeroToken(4)),
        WithNpc(MakeCharacter({"npcCharacter1",
                               "Bog Crawler",
                               "saltcrab",
                               CharacterColor::None,
                               MakeStats(200, 236, 236),
                               false,
                               {"damageAbility"},
                               CharacterRace::Mire}),
                NpcType::Minion),
        WithNpc(WithHero(MakeCharacter({"npcCharacter2",
                                        "Mire Warden",
                                        "reefmaw",
                                        CharacterColor::Green,
                                        MakeStats(600, 300, 300),
                                        false,
                                        {"damageAbility", "damageOverTimeAbility"},
                                        CharacterRace::Mire}),
                         HeroRarity::Epic, HeroRole::Tank, MockIds::NpcToken()),
                NpcType::Miniboss),
    };
}

Commons::ItemPtr<Character> FakeCharacterRepository::Get(const Commons::Guid& id) const {
    auto found = std::find_if(_characters.begin(), _characters.end(), [&](const auto& item) { return item->Id == id; });
    if (found == _characters.end()) {
        throw Commons::KeyNotFoundException("The offline data has no character with id '" + id.ToString() + "'.");
    }
    return *found;
}

// Unknown ids are skipped here although Get throws for them. The answer follows the stored order,
// heroes before NPCs, whatever the order of the ids.
Commons::ItemList<Character> FakeCharacterRepository::GetRange(const std::vector<Commons::Guid>& ids) const {
    Commons::ItemList<Character> result;
    for (const auto& character : _characters) {
        if (FakeRepositoriesFile::Contains(ids, character->Id)) {
            result.push_back(character);
        }
    }
    return result;
}

FakeDungeonRepository::FakeDungeonRepository() {
    using FakeRepositoriesFile::MakeDungeon;
    // The last argument links the dungeons into a chain: dungeon2 requires dungeon1, and dungeon3
    // requires dungeon2. FakeCampaignRepository::Build refers to these same three ids.
    _dungeons = {
        MakeDungeon("dungeon1", "ruins", "marsh", ""),
        MakeDungeon("dungeon2", "marsh", "ruins", "dungeon1"),
        MakeDungeon("dungeon3", "caverns", "ruins", "dungeon2"),
    };
}

Commons::ItemPtr<Dungeon> FakeDungeonRepository::Get(const std::string& id) const {
    return FirstWithId(_dungeons, id);
}

FakeLootTableRepository::FakeLootTableRepository() {
    LootTable table;
    table.Id = "lootTable1";
    table.Name = "Dark Dungeon spoils";
    LootTableItem item;
    item.Id = Commons::AsGuid("lootTableItem1");
    // Must be an id known to FakeResourcesRepository, because its GetRange throws for one it does
    // not hold.
    item.ResourceId = "HardCurrency";
    item.DropBehaviour = Behaviour::Weight;
    item.DropValue = 1;
    item.MinAmount = 1;
    item.MaxAmount = 10;
    table.Items.push_back(item);
    _tables = {std::make_shared<const LootTable>(std::move(table))};
}

Commons::ItemPtr<LootTable> FakeLootTableRepository::Get(const std::string& id) const {
    return FirstWithId(_tables, id);
}

FakeResourcesRepository::FakeResourcesRepository() {
    using FakeRepositoriesFile::MakeResource;
    // The token entries use the token text as both id and icon, so they follow MockIds if a token
    // is renamed there.
    _resources = {
        MakeResource("HardCurrency", "Gems", "UI_Icon_Gem"),
        MakeResource("SoftCurrency", "Coins", "UI_Icon_Coin"),
        MakeResource("CampaignEnergy", "Energy", "UI_Icon_Energy"),
        MakeResource("XpPotion", "XP Potion", "UI_Icon_Potion", "XP Potion"),
        MakeResource(MockIds::NpcToken(), "Warden's Seal", MockIds::NpcToken()),
        MakeResource(MockIds::HeroToken(1), "Maren's Shell", MockIds::HeroToken(1)),
        MakeResource("PlayerExperience", "Player XP", "UI_Icon_XP"),
    };
}

Commons::ItemPtr<Resource> FakeResourcesRepository::Get(const std::string& id) const {
    return FirstWithId(_resources, id);
}

Commons::ItemList<Resource> FakeResourcesRepository::GetRange(const std::vector<std::string>& ids) const {
    Commons::ItemList<Resource> result;
    // Walks the ids, not the stored list, so position i of the answer belongs to ids[i] and a
    // repeated id is answered twice.
    for (const auto& id : ids) {
        auto resource = FirstWithId(_resources, id);
        // One unknown id fails the whole request; the resources already collected are dropped with
        // the exception.
        if (!resource) {
            throw Commons::InvalidOperationException("The offline data has no resource '" + id + "'.");
        }
        result.push_back(resource);
    }
    return result;
}

Campaign FakeCampaignRepository::Build() {
    Campaign campaign;
    campaign.Id = MockIds::CampaignId;
    campaign.Name = "Tidewater Coast";
    campaign.Description = "Drive the mire folk back from the flooded shore.";
    campaign.AssetsId = "UI_DesertRuins_Background_Image";
    // Chapter ids count from one and Index from zero: the first chapter is "tidewater_coast_1"
    // with index 0.
    for (int number = 1; number <= 6; ++number) {
        Chapter chapter;
        chapter.Id = std::string(MockIds::CampaignId) + "_" + std::to_string(number);
        chapter.Theme = "Fire";
        chapter.Index = number - 1;
        for (int slot = 0; slot < 10; ++slot) {
            // The first chapter opens with dungeon1 and dungeon2 and fills its other eight slots
            // with dungeon3; the later chapters hold dungeon3 ten times. A dungeon id therefore
            // does not identify a slot, only chapter and position together do.
            if (number == 1 && slot < 2) {
                chapter.DungeonIds.push_back(slot == 0 ? "dungeon1" : "dungeon2");
            } else {
                chapter.DungeonIds.emplace_back("dungeon3");
            }
        }
        campaign.Chapters.push_back(std::move(chapter));
    }
    return campaign;
}

Commons::ItemPtr<Campaign> FakeCampaignRepository::Get(const std::string& /*id*/) const {
    // Two calls give equal campaigns in different objects, so compare them by id and not by
    // pointer.
    return std::make_shared<const Campaign>(Build());
}

Commons::ItemList<Campaign> FakeCampaignRepository::GetAll() const {
    return {std::make_shared<const Campaign>(Build())};
}

FakeEntryRequirementsRepository::FakeEntryRequirementsRepository() {
    EntryRequirements requirements;
    requirements.Id = MockIds::EntryRequirementsId;
    requirements.Description = "Only heroes of the Vale may enter.";
    // Of the four heroes in the character data three are of the Vale; Brann Emberjaw is Human and
    // falls outside this list.
    requirements.HeroRaces = std::vector<CharacterRace>{CharacterRace::Vale};
    _requirements = {std::make_shared<const EntryRequirements>(std::move(requirements))};
}

Commons::ItemPtr<EntryRequirements> FakeEntryRequirementsRepository::Get(const std::string& id) const {
    return FirstWithId(_requirements, id);
}

Commons::ItemList<EntryRequirements> FakeEntryRequirementsRepository::GetRange(
    const std::vector<std::string>& ids) const {
    Commons::ItemList<EntryRequirements> result;
    for (const auto& id : ids) {
        // An unknown id is left out without an error, in contrast to
        // FakeResourcesRepository::GetRange, and the rest keep the order of the ids.
        if (auto found = Get(id)) {
            result.push_back(found);
        }
    }
    return result;
}

FakeBlueprintClients::FakeBlueprintClients() {
    AbilityRepository = std::make_shared<FakeAbilityRepository>();
    CampaignRepository = std::make_shared<FakeCampaignRepository>();
    EntryRequirementsRepository = std::make_shared<FakeEntryRequirementsRepository>();
    CharacterRepository = std::make_shared<FakeCharacterRepository>();
    DungeonRepository = std::make_shared<FakeDungeonRepository>();
    // Gachas and merchants get a real repository that answers empty, so callers can read from them
    // without a null check.
    GachaRepository = std::make_shared<EmptyBlueprintRepository<Gacha, std::string>>();
    LootTableRepository = std::make_shared<FakeLootTableRepository>();
    ResourceRepository = std::make_shared<FakeResourcesRepository>();
    MerchantRepository = std::make_shared<EmptyBlueprintRepository<Merchant, std::string>>();
}

std::vector<PlayerCombatant> MockHeroes(const Commons::Guid& playerId) {
    struct Row {
        CharacterColor Color;
        std::int32_t Power;
        std::int32_t Health;
        std::int32_t Spirit;
        std::int32_t Attack;
    };
    // Row order is hero order: row 0 belongs to playerCharacter1 and row 3 to playerCharacter4.
    // Colour, health, spirit and attack repeat the values in FakeCharacterRepository, so a change
    // there has to be made here as well.
    const Row rows[] = {{CharacterColor::Blue, 8722, 1300, 123, 223},
                        {CharacterColor::Yellow, 2385, 900, 321, 123},
                        {CharacterColor::Purple, 1285, 700, 325, 221},
                        {CharacterColor::Red, 3900, 800, 123, 623}};
    std::vector<PlayerCombatant> heroes;
    for (int index = 0; index < 4; ++index) {
        PlayerCombatant hero;
        hero.Id = MockIds::Hero(index + 1);
        hero.CharacterId = Commons::AsGuid("playerCharacter" + std::to_string(index + 1));
        hero.PlayerId = playerId;
        hero.Level = 1;
        hero.Stars = 1;
        hero.AscensionTier = 1;
        hero.Color = rows[index].Color;
        hero.Power = Commons::FixedPoint(rows[index].Power);
        hero.Stats = FakeRepositoriesFile::MakeStats(rows[index].Health, rows[index].Spirit, rows[index].Attack);
        heroes.push_back(std::move(hero));
    }
    return heroes;
}

// The base class receives a null pointer, and the overrides here answer from _team without it. The
// team is made of the same hero ids that MockHeroes gives out, which lets its members be matched
// to the combatants.
FakePlayerTeamClient::FakePlayerTeamClient() : PlayerTeamClient(nullptr) {
    _team.Id = MockIds::Team();
    _team.PlayerId = MockIds::Player();
    for (int number = 1; number <= 4; ++number) {
        _team.CombatantIds.push_back(MockIds::Hero(number));
    }
}

Commons::ItemPtr<PlayerTeam> FakePlayerTeamClient::Get(const Commons::Guid& /*id*/) const {
    // Hands out a copy, so a team read earlier does not change when SetLeader reorders _team.
    return std::make_shared<const PlayerTeam>(_team);
}

Commons::ItemList<PlayerCombatant> FakePlayerTeamClient::GetCombatants(const Commons::Guid& /*id*/) const {
    Commons::ItemList<PlayerCombatant> combatants;
    // The loop owns the freshly built heroes, so each can be changed and moved from. They come in
    // the order 1 to 4 even after SetLeader has changed the order in the team.
    for (auto& hero : MockHeroes(_team.PlayerId)) {
        hero.Power = Commons::FixedPoint::Zero;
        combatants.push_back(std::make_shared<const PlayerCombatant>(std::move(hero)));
    }
    return combatants;
}

std::optional<PlayerTeam> FakePlayerTeamClient::SetLeader(const Commons::Guid& /*teamId*/,
                                                          const Commons::Guid& combatantId) {
    auto& ids = _team.CombatantIds;
    auto found = std::find(ids.begin(), ids.end(), combatantId);
    // An unknown hero, or the one already in front, leaves the team as it is. Otherwise the two
    // swap and the rest stay put: choosing hero 3 turns 1, 2, 3, 4 into 3, 2, 1, 4.
    if (found != ids.end() && found != ids.begin()) {
        std::iter_swap(ids.begin(), found);
    }
    return _team;
}

}  // namespace Zentor::Tidereach
