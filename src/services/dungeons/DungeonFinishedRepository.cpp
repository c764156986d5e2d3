/*
 * Holds finished-dungeon records in one vector of shared pointers, in the order they arrived, and
 * searches it from front to back. The mutex is not recursive, so methods that build on others,
 * such as Create, Update and the ranged writes, leave the locking to the method that touches the
 * vector. Reads hand out the shared records themselves, which stay valid after a deletion here.
 */
#include "services/dungeons/DungeonFinishedRepository.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

void DungeonFinishedRepository::SetFinished(const std::string& /*dungeonId*/, const Commons::Guid& /*playerId*/,
                                            std::int32_t /*rating*/) {}

// Arrival order decides, not the date: if a record of the 5th was stored before one of the 3rd,
// the 5th is returned.
std::optional<Commons::DateTime> DungeonFinishedRepository::GetFinishedTime(const std::string& dungeonId,
                                                                            const Commons::Guid& playerId) const {
    std::scoped_lock lock(_mutex);
    for (const auto& record : _records) {
        if (record->DungeonId == dungeonId && record->PlayerId == playerId) {
            return record->CreatedAt;
        }
    }
    return std::nullopt;
}

Commons::ItemPtr<DungeonFinished> DungeonFinishedRepository::Create(const DungeonFinished& item) {
    auto record = std::make_shared<const DungeonFinished>(item);
    Add(record);
    return record;
}

// The returned record is the new one even when an older record of the same id was kept, so use Get
// to see what is stored.
Commons::ItemPtr<DungeonFinished> DungeonFinishedRepository::Update(const DungeonFinished& item) {
    auto record = std::make_shared<const DungeonFinished>(item);
    AddIfAbsent(record);
    return record;
}

void DungeonFinishedRepository::Add(Commons::ItemPtr<DungeonFinished> record) {
    // Null records are kept out because every search dereferences the entries without a test.
    if (!record) {
        return;
    }
    std::scoped_lock lock(_mutex);
    // The id is not checked here, so adding the same id twice stores both records; use AddIfAbsent
    // to avoid that.
    _records.push_back(std::move(record));
}

void DungeonFinishedRepository::AddIfAbsent(Commons::ItemPtr<DungeonFinished> record) {
    if (!record) {
        return;
    }
    // One lock spans the search and the insertion; otherwise two threads could both miss the id
    // and both add it.
    std::scoped_lock lock(_mutex);
    bool stored =
        std::any_of(_records.begin(), _records.end(), [&](const auto& known) { return known->Id == record->Id; });
    if (!stored) {
        _records.push_back(std::move(record));
    }
}

// Removes the first record with the id and ignores an unknown one. If Add stored the id twice, the
// second record remains.
void DungeonFinishedRepository::Delete(const Commons::Guid& id) {
    std::scoped_lock lock(_mutex);
    auto found = std::find_if(_records.begin(), _records.end(), [&](const auto& record) { return record->Id == id; });
    if (found != _records.end()) {
        _records.erase(found);
    }
}

void DungeonFinishedRepository::Delete(const DungeonFinished& item) {
    Delete(item.Id);
}

Commons::ItemPtr<DungeonFinished> DungeonFinishedRepository::Get(const Commons::Guid& id) const {
    std::scoped_lock lock(_mutex);
    auto found = std::find_if(_records.begin(), _records.end(), [&](const auto& record) { return record->Id == id; });
    return found != _records.end() ? *found : nullptr;
}

Commons::ItemList<DungeonFinished> DungeonFinishedRepository::CreateRange(const std::vector<DungeonFinished>& items) {
    Commons::ItemList<DungeonFinished> created;
    // The lock is taken anew for each item, so another thread may see part of the range stored.
    for (const auto& item : items) {
        created.push_back(Create(item));
    }
    return created;
}

Commons::ItemList<DungeonFinished> DungeonFinishedRepository::UpdateRange(const std::vector<DungeonFinished>& items) {
    Commons::ItemList<DungeonFinished> updated;
    for (const auto& item : items) {
        updated.push_back(Update(item));
    }
    return updated;
}

void DungeonFinishedRepository::DeleteRange(const std::vector<Commons::Guid>& ids) {
    for (const auto& id : ids) {
        Delete(id);
    }
}

void DungeonFinishedRepository::DeleteRange(const std::vector<DungeonFinished>& items) {
    for (const auto& item : items) {
        Delete(item);
    }
}

Commons::ItemList<DungeonFinished> DungeonFinishedRepository::GetRange(const std::vector<Commons::Guid>& ids) const {
    std::scoped_lock lock(_mutex);
    Commons::ItemList<DungeonFinished> found;
    // Ids without a record are skipped, and an id given twice still yields its record once,
    // because the loop runs over the records.
    std::copy_if(_records.begin(), _records.end(), std::back_inserter(found),
                 [&](const auto& record) { return std::find(ids.begin(), ids.end(), record->Id) != ids.end(); });
    return found;
}

Commons::ItemList<DungeonFinished> DungeonFinishedRepository::GetByCriteria(
    const PlayerDungeonCriteria& criteria) const {
    std::scoped_lock lock(_mutex);
    Commons::ItemList<DungeonFinished> found;
    std::copy_if(_records.begin(), _records.end(), std::back_inserter(found), [&](const auto& record) {
        // A criteria without a dungeon finds the records that have none, as a dungeon id is matched exactly.
        return record->PlayerId == criteria.PlayerId && record->DungeonId == criteria.DungeonId.value_or("");
    });
    return found;
}

}  // namespace Zentor::Tidereach::Game
