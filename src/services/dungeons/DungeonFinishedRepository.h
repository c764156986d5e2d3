// The client's store of the player's finished dungeons: what the campaign windows and the unlock rules read.
//
// It keeps the first record seen of each id: a later record of an id already stored is not taken, so the time a
// dungeon was first finished is the one that counts. The newest record of a dungeon lives in its model instead.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class DungeonFinishedRepository final : public IDungeonFinishedRepository {
public:
    /// Does nothing: the backend records finished dungeons, and this store learns of them from its answers.
    void SetFinished(const std::string& dungeonId, const Commons::Guid& playerId, std::int32_t rating) override;
    /// `CreatedAt` of the first record of that dungeon and player.
    std::optional<Commons::DateTime> GetFinishedTime(const std::string& dungeonId,
                                                     const Commons::Guid& playerId) const override;

    /// Appends the record; returns it.
    Commons::ItemPtr<DungeonFinished> Create(const DungeonFinished& item) override;
    /// Appends the record when no stored record has its id; otherwise keeps the stored one. Returns the given record.
    Commons::ItemPtr<DungeonFinished> Update(const DungeonFinished& item) override;
    void Delete(const Commons::Guid& id) override;
    void Delete(const DungeonFinished& item) override;
    Commons::ItemPtr<DungeonFinished> Get(const Commons::Guid& id) const override;

    Commons::ItemList<DungeonFinished> CreateRange(const std::vector<DungeonFinished>& items) override;
    Commons::ItemList<DungeonFinished> UpdateRange(const std::vector<DungeonFinished>& items) override;
    void DeleteRange(const std::vector<Commons::Guid>& ids) override;
    void DeleteRange(const std::vector<DungeonFinished>& items) override;
    /// The stored records among ids, in stored order.
    Commons::ItemList<DungeonFinished> GetRange(const std::vector<Commons::Guid>& ids) const override;
    /// The player's records of the dungeon; of every dungeon when the criteria name none.
    Commons::ItemList<DungeonFinished> GetByCriteria(const PlayerDungeonCriteria& criteria) const override;

    /// Shared records: adds the record itself rather than a copy.
    void Add(Commons::ItemPtr<DungeonFinished> record);
    void AddIfAbsent(Commons::ItemPtr<DungeonFinished> record);

private:
    // Read by validation while a battle's result may add to it, so it is guarded.
    mutable std::mutex _mutex;
    Commons::ItemList<DungeonFinished> _records;
};

}  // namespace Zentor::Tidereach::Game
