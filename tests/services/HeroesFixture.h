// Heroes, dungeons and requirement records made in a line each, and a dungeon service over in-memory design data
// whose finished records a test chooses.
#pragma once

#include "services/ServicesFixture.h"

#include "foundation/text/StringExtensions.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "services/teams/TeamService.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

/// The dungeon requests answered from memory, counting them.
class ScriptedDungeonClient final : public DungeonClient {
public:
    // The base gets a null pointer, which the two requests overridden here do not touch: they
    // answer from the fields below.
    ScriptedDungeonClient() : DungeonClient(nullptr) {}

    // Returns a copy, so a test can change Finished between two loads without altering what an
    // earlier read handed out.
    std::vector<DungeonFinished> GetAllFinished() override {
        ++FinishedReads;
        return Finished;
    }
    std::optional<LootResults> Resolve(const std::string& dungeonId) override {
        // The id is noted before the failure check, so a request that fails still shows up in
        // ResolvedIds.
        ResolvedIds.push_back(dungeonId);
        if (ResolveFailure) {
            std::rethrow_exception(ResolveFailure);
        }
        // Success looks the same for every dungeon: 10 of currency_soft in the first list and no
        // player resources in the second.
        return LootResults{std::vector<ResourceQuantity>{{"currency_soft", 10}}, std::vector<PlayerResource>{}};
    }

    std::vector<DungeonFinished> Finished;
    // Null means that Resolve succeeds. Once set, it is thrown by every call until the test clears
    // it.
    std::exception_ptr ResolveFailure;
    std::vector<std::string> ResolvedIds;
    // Atomic, so the count stays right when a request runs on a worker thread and the test reads
    // it from its own.
    std::atomic<int> FinishedReads = 0;
};

/// The player's heroes from memory.
class ListedCombatantsClient final : public PlayerCombatantsClient {
public:
    ListedCombatantsClient() : PlayerCombatantsClient(nullptr) {}
    std::vector<PlayerCombatant> GetPlayerCombatants() override { return Heroes; }
    std::vector<PlayerCombatant> Heroes;
};

/// The player's teams from memory; a team change is answered with the ids sent.
class ListedTeamClient final : public PlayerTeamClient {
public:
    ListedTeamClient() : PlayerTeamClient(nullptr) {}
    std::vector<PlayerTeam> Get() override { return Teams; }
    // Searches in list order, so the first of two teams with the same id wins, and an unknown id
    // gives null. The result is a copy of the team, so later edits to Teams do not reach a pointer
    // already handed out.
    Commons::ItemPtr<PlayerTeam> Get(const Commons::Guid& id) const override {
        ++SingleReads;
        for (const auto& team : Teams) {
            if (team.Id == id) {
                return std::make_shared<const PlayerTeam>(team);
            }
        }
        return nullptr;
    }
    // Records the request and echoes it, but leaves Teams alone: a later Get still returns the old
    // line-up. The reply has just its id and combatants filled in; the other fields, PlayerId
    // among them, keep their defaults.
    std::optional<PlayerTeam> SetCombatants(const Commons::Guid& teamId,
                                            const std::vector<Commons::Guid>& combatantIds) override {
        Sent.push_back(combatantIds);
        PlayerTeam team;
        team.Id = teamId;
        team.CombatantIds = combatantIds;
        return team;
    }
    std::vector<PlayerTeam> Teams;
    std::vector<std::vector<Commons::Guid>> Sent;
    // Mutable because the const Get by id counts its calls here; reading the whole list is not
    // counted.
    mutable int SingleReads = 0;
};

// The defaulted comparison lets a test check a whole list of finishes at once. An absent
// HeroSurvived is not equal to 0, so "not given" and "none survived" stay apart.
struct LevelFinished {
    bool AutoEnabled;
    LevelStateEventOutCome Outcome;
    std::optional<std::int32_t> HeroSurvived;
    bool operator==(const LevelFinished&) const = default;
};

// Keeps the finished levels in call order and drops the starts, so Finished has one entry for each
// LogLevelFinished call.
class RecordingLevelAnalytics final : public ILevelStateAnalytics {
public:
    void LogLevelStarted(bool /*autoEnabled*/) override {}
    void LogLevelFinished(bool autoEnabled, LevelStateEventOutCome outcome,
                          std::optional<std::int32_t> heroSurvived) override {
        Finished.push_back({autoEnabled, outcome, heroSurvived});
    }
    std::vector<LevelFinished> Finished;
};

/// Each call as "Name:hero name", abilities as "AbilityUpgrade:hero name".
class RecordingHeroAnalytics final : public IHeroAnalytics {
public:
    // The ability's id is dropped, so upgrades of two abilities of one hero leave two equal
    // entries in Calls.
    void LogAbilityUpgrade(const CharacterModel* model, const Commons::Guid& /*abilityId*/) override {
        Calls.push_back("AbilityUpgrade:" + Name(model));
    }
    void LogAscensionUpgrade(const CharacterModel* model) override { Calls.push_back("Ascension:" + Name(model)); }
    void LogHeroUnlocked(const CharacterModel* model) override { Calls.push_back("Unlocked:" + Name(model)); }
    void LogLevelUpgrade(const CharacterModel* model) override { Calls.push_back("Level:" + Name(model)); }
    void LogRankUpgrade(const CharacterModel* model) override { Calls.push_back("Rank:" + Name(model)); }
    // Token changes add nothing to Calls, so a test that compares the whole list sees just the
    // upgrades and unlocks.
    void LogHeroTokenConsumed(const CharacterModel* /*model*/, const ResourceModel* /*resource*/,
                              AnalyticsEventSource /*source*/) override {}
    void LogHeroTokenReceived(const CharacterModel* /*model*/, const ResourceModel* /*resource*/,
                              AnalyticsEventSource /*source*/) override {}
    std::vector<std::string> Calls;

private:
    // Reads the name through the blueprint, so a model passed to any of the recording calls must
    // be non-null and have a blueprint.
    static std::string Name(const CharacterModel* model) { return model->Blueprint()->Name; }
};

// Defaults give an unlocked level 1 hero, so a test names just the fields it cares about, as in
// HeroSpec{.Unlocked = false}. Race, Role and Tags go to the blueprint, Level, Stars and Power to
// the player's record, and Color to both.
struct HeroSpec {
    CharacterColor Color = CharacterColor::Red;
    CharacterRace Race = CharacterRace::Vale;
    HeroRole Role = HeroRole::Tank;
    std::vector<std::string> Tags;
    std::int32_t Level = 1;
    std::int32_t Stars = 1;
    std::int32_t Power = 100;
    bool Unlocked = true;
};

// The helpers count on equal text giving equal ids: Team finds a hero's record id by building the
// same text that HeroRecord used.
inline Commons::Guid TestId(const std::string& text) {
    return Commons::AsGuid(text);
}

// Everything that identifies the hero comes from the name: "Ember" gets the id of
// "character-Ember" and the token "token_Ember". Two blueprints with one name therefore share an
// id, whatever their specs say.
inline Commons::ItemPtr<Character> HeroBlueprint(const std::string& name, const HeroSpec& spec = {}) {
    Character hero;
    hero.Id = TestId("character-" + name);
    hero.Name = name;
    hero.BaseColor = spec.Color;
    hero.Race = spec.Race;
    // Without tags in the spec the blueprint's Tags stay as Character made them, instead of being
    // assigned an empty list.
    if (!spec.Tags.empty()) {
        hero.Tags = spec.Tags;
    }
    hero.HeroAttributes = HeroAttributes{HeroRarity::Rare, spec.Role, "token_" + name};
    return std::make_shared<const Character>(hero);
}

// Takes the blueprint so that CharacterId matches it. Unlocked is not looked at here; Hero and
// AddHero decide whether a record is made at all.
inline Commons::ItemPtr<PlayerCombatant> HeroRecord(const Character& blueprint, const HeroSpec& spec = {}) {
    PlayerCombatant combatant;
    combatant.Id = TestId("combatant-" + blueprint.Name);
    combatant.CharacterId = blueprint.Id;
    combatant.Color = spec.Color;
    combatant.Level = spec.Level;
    combatant.Stars = spec.Stars;
    combatant.Power = Commons::FixedPoint(spec.Power);
    return std::make_shared<const PlayerCombatant>(combatant);
}

// A locked hero is a model with a blueprint and a null player record, which is how code under test
// sees a hero the player does not own.
inline CharacterModelPointer Hero(const std::string& name, const HeroSpec& spec = {}) {
    auto blueprint = HeroBlueprint(name, spec);
    return std::make_shared<CharacterModel>(blueprint, spec.Unlocked ? HeroRecord(*blueprint, spec) : nullptr);
}

inline DungeonFinished FinishedRecord(const std::string& dungeonId, const Commons::Guid& playerId, std::int32_t rating,
                                      Commons::DateTime when) {
    DungeonFinished record;
    // The id joins the dungeon and the time, so two finishes of one dungeon need different times
    // to get different ids.
    record.Id = TestId("finished-" + dungeonId + "-" + when.ToString());
    record.PlayerId = playerId;
    record.DungeonId = dungeonId;
    record.Rating = rating;
    record.CreatedAt = when;
    return record;
}

inline Dungeon MakeDungeon(const std::string& id, const std::string& entryRequirementsId = {}) {
    Dungeon dungeon;
    dungeon.Id = id;
    dungeon.Name = id;
    // Requirements has to be given a value first, because the next line writes through it. It is
    // therefore present even when the caller names no entry requirements.
    dungeon.Requirements = DungeonRequirements{};
    dungeon.Requirements->EntryRequirementsId = entryRequirementsId;
    return dungeon;
}

// A test first fills the repositories and clients below, then calls the Load methods it needs. The
// services share these objects through shared pointers, so the counters and recorded calls can be
// read after a load.
class HeroesFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Player.Id = TestId("player");
        Player.Level = 3;
    }

    /// Builds the dungeon service over what the test put into the repositories and the client, and loads it.
    std::shared_ptr<DungeonService> LoadDungeons() {
        DungeonService::Dependencies dependencies;
        dependencies.Dungeons = Dungeons;
        dependencies.EntryRequirements = Requirements;
        dependencies.Client = Client;
        dependencies.Profile = Profile();
        // A plain pointer that the service does not own: a recorder set by the test has to outlive
        // the service.
        dependencies.LevelAnalytics = LevelAnalytics;
        auto service = std::make_shared<DungeonService>(std::move(dependencies));
        auto load = service->CacheAllAsync();
        // The load continues on the main queue, which this same thread has to run, so the task is
        // pumped to its end before Get collects the outcome.
        Pump(load);
        load.Get();
        return service;
    }

    /// The hero collection over Characters and OwnedHeroes, loaded.
    std::shared_ptr<CharacterService> LoadHeroes() {
        auto service = std::make_shared<CharacterService>(Characters, Combatants);
        auto load = service->CacheAllAsync();
        Pump(load);
        load.Get();
        return service;
    }

    /// The teams of TeamsClient, loaded.
    std::shared_ptr<TeamService> LoadTeams(std::shared_ptr<CharacterService> heroes) {
        auto service = std::make_shared<TeamService>(TeamsClient, std::move(heroes));
        auto load = service->CacheAllAsync();
        Pump(load);
        load.Get();
        return service;
    }

    /// A hero blueprint in Characters, owned by the player unless spec says locked.
    void AddHero(const std::string& name, const HeroSpec& spec = {}) {
        auto blueprint = HeroBlueprint(name, spec);
        Characters->Items.push_back(blueprint);
        if (spec.Unlocked) {
            // The client lists records by value, so the record is copied out of its pointer. A
            // locked hero leaves just its blueprint in Characters.
            Combatants->Heroes.push_back(*HeroRecord(*blueprint, spec));
        }
    }

    // Ids are worked out from the names without a lookup: "Ember" becomes the id of
    // "combatant-Ember", the one HeroRecord gives. A name that was not added still gets an id,
    // which makes a team with a hero the player lacks. The order of the names is kept.
    PlayerTeam Team(const std::vector<std::string>& heroNames, const std::string& id = "team") const {
        PlayerTeam team;
        team.Id = TestId(id);
        team.PlayerId = Player.Id;
        for (const auto& name : heroNames) {
            team.CombatantIds.push_back(TestId("combatant-" + name));
        }
        return team;
    }

    PlayerProfileSource Profile() {
        // Reads Player at each call, so a change a test makes after loading is seen by the
        // service. The function holds this fixture's address and must not be called once the
        // fixture is gone.
        return [this]() -> std::optional<PlayerProfile> { return Player; };
    }

    PlayerProfile Player;
    std::shared_ptr<ListRepository<Dungeon, std::string>> Dungeons =
        std::make_shared<ListRepository<Dungeon, std::string>>();
    std::shared_ptr<ListRepository<EntryRequirements, std::string>> Requirements =
        std::make_shared<ListRepository<EntryRequirements, std::string>>();
    std::shared_ptr<ScriptedDungeonClient> Client = std::make_shared<ScriptedDungeonClient>();
    std::shared_ptr<ListRepository<Character, Commons::Guid>> Characters =
        std::make_shared<ListRepository<Character, Commons::Guid>>();
    std::shared_ptr<ListedCombatantsClient> Combatants = std::make_shared<ListedCombatantsClient>();
    std::shared_ptr<ListedTeamClient> TeamsClient = std::make_shared<ListedTeamClient>();
    ILevelStateAnalytics* LevelAnalytics = nullptr;
};

}  // namespace Zentor::Tidereach::Game::Testing
