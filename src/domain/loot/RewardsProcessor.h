// Rolling a loot table: weighted picks, chance tests, pity bonuses and claim-once entries.
#pragma once

#include "domain/loot/LootTable.h"
#include "domain/resources/Resource.h"
#include "foundation/caching/ICache.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/Random.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// Rewards with one entry per resource, in order of first appearance.
class RewardList {
public:
    void Add(const std::string& resourceId, std::int32_t quantity);
    void Add(const std::optional<std::vector<ResourceQuantity>>& rewards);
    /// 0 leaves the list unchanged.
    void Multiply(std::int32_t multiplier);
    static ResourceQuantity Create(const std::string& resourceId, std::int32_t quantity) {
        return ResourceQuantity{resourceId, quantity};
    }

    const std::vector<ResourceQuantity>& Items() const { return _items; }

private:
    std::vector<ResourceQuantity> _items;
};

/// The pity bonus of one player's loot entries, kept in a cache shared by all of the player's rolls. It remembers
/// what it changed, so that a roll which is not paid for can put the counters back.
class PityCounter {
public:
    PityCounter(const Commons::Guid& playerId, Commons::ICache& cache) : _playerId(playerId), _cache(cache) {}

    const Commons::Guid& PlayerId() const { return _playerId; }
    /// Counts one evaluation of the entry and returns its bonus; 0 for an entry without pity.
    std::int32_t GetCount(const LootTableItem& item);
    /// Forgets the entry's misses after it dropped.
    void Reset(const LootTableItem& item);
    /// Puts every counter this object changed back to its value before the first change.
    void Restore();

private:
    std::string KeyOf(const LootTableItem& item) const;

    Commons::Guid _playerId;
    Commons::ICache& _cache;
    /// Key to value before this counter first changed it; absent for a key that did not exist.
    std::map<std::string, std::optional<std::int64_t>> _original;
};

/// Picks at most one of a list of weighted entries.
class WeightedRandomizer {
public:
    WeightedRandomizer(Commons::IRandom& random, PityCounter* pityCounter)
        : _random(random), _pityCounter(pityCounter) {}

    /// Null for an empty list; ArgumentOutOfRangeException for a total weight below 1.
    const LootTableItem* Execute(const std::vector<const LootTableItem*>& items);

private:
    Commons::IRandom& _random;
    PityCounter* _pityCounter;
};

/// Tests each entry on its own percent chance.
class ChancedRandomizer {
public:
    ChancedRandomizer(Commons::IRandom& random, PityCounter* pityCounter)
        : _random(random), _pityCounter(pityCounter) {}

    /// Whether the entry drops; resets its pity when it does.
    bool Drops(const LootTableItem& item);

private:
    Commons::IRandom& _random;
    PityCounter* _pityCounter;
};

class RewardsProcessor {
public:
    struct Result {
        /// The claim-once leaves dropped, in drop order.
        std::vector<LootTableItem> UniqueClaims;
        RewardList Rewards;
    };

    RewardsProcessor(std::vector<LootTableItem> items, Commons::IRandom& random, PityCounter* pityCounter,
                     std::vector<Commons::Guid> alreadyClaimed);

    /// Rolls the top-level entries numberOfTimes into one result.
    Result Process(std::int32_t numberOfTimes);

private:
    void RollGroup(const std::vector<LootTableItem>& items, Result& result);
    void ProcessItem(const LootTableItem& item, Result& result);
    bool IsClaimed(const Commons::Guid& id) const;

    std::vector<LootTableItem> _items;
    Commons::IRandom& _random;
    WeightedRandomizer _weighted;
    ChancedRandomizer _chanced;
    std::vector<Commons::Guid> _alreadyClaimed;
};

}  // namespace Zentor::Tidereach
