// The design data in memory behind the domain's repository contracts, so that the packer (and its tests) can run
// battles and rules on what it is about to write.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "domain/characters/CharacterRepositories.h"
#include "domain/combatants/CombatantRepositories.h"
#include "foundation/data/configuration/ConfigHandler.h"
#include "pack/blueprints/DesignData.h"

#include <map>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Pack {

// Keeps the records by their own Id and hands out shared pointers to const, so callers share one
// record and cannot change it through them.
template <typename T, typename Id>
class MemoryBlueprintRepository final : public Commons::IBlueprintRepository<T, Id> {
public:
    // A second item with the same id replaces the first. The item must not be null, as its Id is
    // read for the key; std::move is only a cast, so the pointer is still full at that moment and
    // is emptied by the assignment.
    void Put(std::shared_ptr<const T> item) { _items[item->Id] = std::move(item); }

    // An unknown id gives null, which GetRange relies on to leave it out.
    Commons::ItemPtr<T> Get(const Id& id) const override {
        auto found = _items.find(id);
        return found == _items.end() ? nullptr : found->second;
    }
    /// In the order of the ids, leaving out those it does not hold, as the file repositories do.
    Commons::ItemList<T> GetRange(const std::vector<Id>& ids) const override {
        Commons::ItemList<T> result;
        // An id asked for twice is given twice.
        for (const Id& id : ids) {
            if (auto item = Get(id)) {
                result.push_back(item);
            }
        }
        return result;
    }
    // The criteria are ignored: everything held comes back, in the order of the map's keys.
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& /*criteria*/) const override {
        Commons::ItemList<T> result;
        for (const auto& [id, item] : _items) {
            result.push_back(item);
        }
        return result;
    }

private:
    std::map<Id, std::shared_ptr<const T>> _items;
};

/// Hands out one fixed team, whatever team is asked for.
class MemoryTeamRepository final : public IReadOnlyPlayerTeamRepository {
public:
    // Empty until the caller fills it; what is set here is what GetCombatants returns from then
    // on.
    Commons::ItemList<PlayerCombatant> Combatants;

    // There is no team record behind this, so callers get null and have to work from
    // GetCombatants.
    Commons::ItemPtr<PlayerTeam> Get(const Commons::Guid& /*id*/) const override { return nullptr; }
    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& /*id*/) const override { return Combatants; }
};

struct DesignRepositories {
    std::shared_ptr<MemoryBlueprintRepository<Character, Commons::Guid>> Characters =
        std::make_shared<MemoryBlueprintRepository<Character, Commons::Guid>>();
    std::shared_ptr<MemoryBlueprintRepository<Ability, Commons::Guid>> Abilities =
        std::make_shared<MemoryBlueprintRepository<Ability, Commons::Guid>>();
    std::shared_ptr<MemoryBlueprintRepository<Dungeon, std::string>> Dungeons =
        std::make_shared<MemoryBlueprintRepository<Dungeon, std::string>>();
    std::shared_ptr<MemoryBlueprintRepository<Commons::ConfigItem, std::string>> Configs =
        std::make_shared<MemoryBlueprintRepository<Commons::ConfigItem, std::string>>();
    std::shared_ptr<MemoryTeamRepository> Teams = std::make_shared<MemoryTeamRepository>();

    // Copies each record, so later changes to the data do not show here. The repositories exist
    // before this body runs, as their member initialisers come first. Teams is left for the caller
    // to fill.
    explicit DesignRepositories(const DesignData& data) {
        for (const auto& character : data.Characters) {
            Characters->Put(std::make_shared<const Character>(character.Record));
        }
        for (const auto& ability : data.Abilities) {
            Abilities->Put(std::make_shared<const Ability>(ability.Record));
        }
        for (const auto& dungeon : data.Dungeons) {
            Dungeons->Put(std::make_shared<const Dungeon>(dungeon.Record));
        }
        for (const auto& config : data.Configs) {
            Configs->Put(std::make_shared<const Commons::ConfigItem>(config.Record));
        }
    }

    // Each call builds a new handler over the same Configs repository.
    Commons::ReadOnlyConfigHandler ConfigHandler() const { return Commons::ReadOnlyConfigHandler(Configs); }
};

}  // namespace Zentor::Tidereach::Pack
