// The design data of the offline back-end: small fixed repositories that stand where the synced blueprint
// repositories stand, and the one team. A read the offline back-end does not provide fails with NotSupportedException.
#pragma once

#include "backend/blueprints/BlueprintClients.h"
#include "backend/gateway/PlayerClients.h"
#include "foundation/text/StringExtensions.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// The ids and names the offline data is made of; every Guid comes from a text.
struct MockIds {
    static Commons::Guid Ability(std::string_view idText) { return Commons::AsGuid(idText); }
    static Commons::Guid Character(std::string_view idText) { return Commons::AsGuid(idText); }
    /// The player of the offline back-end: its profile, heroes and team all carry this id.
    static Commons::Guid Player();
    static Commons::Guid Team();
    /// playerCombatant1 to playerCombatant4 (and 5, the one every unlock answers).
    static Commons::Guid Hero(int number);
    /// The hero tokens: hero 1 to 4, and the second NPC's.
    static std::string HeroToken(int number);
    static std::string NpcToken();
    static constexpr const char* CampaignId = "tidewater_coast";
    static constexpr const char* EntryRequirementsId = "vale_heroes";
};

/// Every read fails; a fake overrides the reads it provides.
template <typename T, typename TId>
class FakeRepositoryBase : public virtual Commons::IBlueprintClientRepository<T, TId> {
public:
    Commons::ItemPtr<T> Get(const TId& /*id*/) const override { throw NotProvided(); }
    Commons::ItemList<T> GetRange(const std::vector<TId>& /*ids*/) const override { throw NotProvided(); }
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& /*criteria*/) const override {
        throw NotProvided();
    }
    Commons::ItemList<T> GetAll() const override { throw NotProvided(); }

protected:
    static Commons::NotSupportedException NotProvided() {
        return Commons::NotSupportedException("The offline back-end does not provide this read.");
    }
};

/// A repository with nothing in it: every read answers empty.
template <typename T, typename TId>
class EmptyBlueprintRepository final : public virtual Commons::IBlueprintClientRepository<T, TId> {
public:
    Commons::ItemPtr<T> Get(const TId& /*id*/) const override { return nullptr; }
    Commons::ItemList<T> GetRange(const std::vector<TId>& /*ids*/) const override { return {}; }
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& /*criteria*/) const override { return {}; }
    Commons::ItemList<T> GetAll() const override { return {}; }
};

class FakeAbilityRepository final : public FakeRepositoryBase<Ability, Commons::Guid> {
public:
    FakeAbilityRepository();
    Commons::ItemPtr<Ability> Get(const Commons::Guid& id) const override;
    /// The stored abilities whose ids are asked for, in stored order.
    Commons::ItemList<Ability> GetRange(const std::vector<Commons::Guid>& ids) const override;
    Commons::ItemList<Ability> GetAll() const override { return _abilities; }

private:
    Commons::ItemList<Ability> _abilities;
};

class FakeCharacterRepository final : public FakeRepositoryBase<Character, Commons::Guid> {
public:
    FakeCharacterRepository();
    /// KeyNotFoundException for an id that is not in the data.
    Commons::ItemPtr<Character> Get(const Commons::Guid& id) const override;
    Commons::ItemList<Character> GetRange(const std::vector<Commons::Guid>& ids) const override;
    Commons::ItemList<Character> GetAll() const override { return _characters; }

private:
    Commons::ItemList<Character> _characters;
};

class FakeDungeonRepository final : public FakeRepositoryBase<Dungeon, std::string> {
public:
    FakeDungeonRepository();
    Commons::ItemPtr<Dungeon> Get(const std::string& id) const override;
    /// Every dungeon, whatever the ids.
    Commons::ItemList<Dungeon> GetRange(const std::vector<std::string>& /*ids*/) const override { return _dungeons; }
    Commons::ItemList<Dungeon> GetAll() const override { return _dungeons; }

private:
    Commons::ItemList<Dungeon> _dungeons;
};

class FakeLootTableRepository final : public FakeRepositoryBase<LootTable, std::string> {
public:
    FakeLootTableRepository();
    Commons::ItemPtr<LootTable> Get(const std::string& id) const override;
    Commons::ItemList<LootTable> GetAll() const override { return _tables; }

private:
    Commons::ItemList<LootTable> _tables;
};

class FakeResourcesRepository final : public FakeRepositoryBase<Resource, std::string> {
public:
    FakeResourcesRepository();
    Commons::ItemPtr<Resource> Get(const std::string& id) const override;
    /// One resource an id, in the order of the ids; an unknown id fails.
    Commons::ItemList<Resource> GetRange(const std::vector<std::string>& ids) const override;
    Commons::ItemList<Resource> GetAll() const override { return _resources; }

private:
    Commons::ItemList<Resource> _resources;
};

class FakeCampaignRepository final : public FakeRepositoryBase<Campaign, std::string> {
public:
    /// A newly built copy of the one campaign, whatever the id.
    Commons::ItemPtr<Campaign> Get(const std::string& id) const override;
    Commons::ItemList<Campaign> GetAll() const override;

    static Campaign Build();
};

class FakeEntryRequirementsRepository final : public FakeRepositoryBase<EntryRequirements, std::string> {
public:
    FakeEntryRequirementsRepository();
    Commons::ItemPtr<EntryRequirements> Get(const std::string& id) const override;
    Commons::ItemList<EntryRequirements> GetRange(const std::vector<std::string>& ids) const override;
    Commons::ItemList<EntryRequirements> GetAll() const override { return _requirements; }

private:
    Commons::ItemList<EntryRequirements> _requirements;
};

/// The offline design data. Gachas and merchants are empty: the offline back-end sells nothing.
struct FakeBlueprintClients : BlueprintClients {
    FakeBlueprintClients();
};

/// The one team of the offline player.
class FakePlayerTeamClient final : public PlayerTeamClient {
public:
    FakePlayerTeamClient();

    std::vector<PlayerTeam> Get() override { return {_team}; }
    /// The team, whatever the id.
    Commons::ItemPtr<PlayerTeam> Get(const Commons::Guid& id) const override;
    /// The four heroes, built anew, with no power.
    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& id) const override;
    /// A hero after the first trades places with the first; the team is answered as it then is.
    std::optional<PlayerTeam> SetLeader(const Commons::Guid& teamId, const Commons::Guid& combatantId) override;

private:
    PlayerTeam _team;
};

/// The four heroes of the offline player, as a new player has them.
std::vector<PlayerCombatant> MockHeroes(const Commons::Guid& playerId);

}  // namespace Zentor::Tidereach
