/*
 * Rolls a tree of loot entries into a reward list and a list of new claims. Each pass over a group
 * drops the claimed entries, picks at most one weighted entry, then tests the chance entries one
 * by one; a dropped group is rolled the same way by recursion. Both randomizers share one random
 * generator and one pity counter, which they ask for a bonus per evaluated entry and reset for an
 * entry that drops. The counter writes to the cache at once and keeps the old values, so the
 * caller must call Restore if the roll is abandoned.
 */
#include "domain/loot/RewardsProcessor.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>
#include <limits>

namespace Zentor::Tidereach {

namespace RewardsProcessorFile {

// Quantities are 32-bit; design data that overflows them wraps as it always has instead of being undefined.
std::int32_t WrappingAdd(std::int32_t left, std::int32_t right) {
    // Unsigned arithmetic is defined modulo 2^32, while signed overflow is undefined, hence the
    // casts around the sum.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) + static_cast<std::uint32_t>(right));
}

std::int32_t WrappingMultiply(std::int32_t left, std::int32_t right) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) * static_cast<std::uint32_t>(right));
}

}  // namespace RewardsProcessorFile

void RewardList::Add(const std::string& resourceId, std::int32_t quantity) {
    for (auto& item : _items) {
        if (item.ResourceId == resourceId) {
            item.Quantity = RewardsProcessorFile::WrappingAdd(item.Quantity, quantity);
            return;
        }
    }
    _items.push_back(Create(resourceId, quantity));
}

void RewardList::Add(const std::optional<std::vector<ResourceQuantity>>& rewards) {
    if (!rewards) {
        return;
    }
    for (const auto& reward : *rewards) {
        Add(reward.ResourceId, reward.Quantity);
    }
}

void RewardList::Multiply(std::int32_t multiplier) {
    if (multiplier == 0) {
        return;
    }
    for (auto& item : _items) {
        item.Quantity = RewardsProcessorFile::WrappingMultiply(item.Quantity, multiplier);
    }
}

std::string PityCounter::KeyOf(const LootTableItem& item) const {
    return _playerId.ToString() + ":" + item.Id.ToString();
}

std::int32_t PityCounter::GetCount(const LootTableItem& item) {
    if (item.PityValue == 0) {
        return 0;
    }
    const std::string key = KeyOf(item);
    const std::int64_t count = _cache.Increment(key, 1, std::nullopt, 0);
    // The counter starts at 0 when created and only grows, so a first answer of 0 means there was no counter.
    _original.try_emplace(key, count == 0 ? std::nullopt : std::optional<std::int64_t>(count - 1));
    if (count <= 0) {
        return 0;
    }
    // Only whole steps count: with PityValue 5 and CountCondition 3, counts 0 to 2 give no bonus,
    // 3 to 5 give 5, and 7 gives 10.
    const std::int64_t condition = item.CountCondition == 0 ? 1 : item.CountCondition;
    // A bonus past the 32-bit range would wrap to a negative weight or chance; it stops at the largest value.
    const std::int64_t bonus = item.PityValue * (count / condition);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(bonus, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void PityCounter::Reset(const LootTableItem& item) {
    if (item.PityValue == 0) {
        return;
    }
    const std::string key = KeyOf(item);
    // A value already remembered must stay, since Restore needs the one from before the first
    // change; reading the cache after GetCount would save the raised count instead.
    if (!_original.contains(key)) {
        _original.emplace(key, _cache.Get<std::optional<std::int64_t>>(key));
    }
    _cache.Delete(key);
}

void PityCounter::Restore() {
    for (const auto& [key, value] : _original) {
        if (value) {
            _cache.Set(key, *value, std::nullopt);
        } else {
            _cache.Delete(key);
        }
    }
    _original.clear();
}

const LootTableItem* WeightedRandomizer::Execute(const std::vector<const LootTableItem*>& items) {
    std::vector<std::int64_t> cumulativeWeights;
    cumulativeWeights.reserve(items.size());
    std::int64_t total = 0;
    for (const auto* item : items) {
        // Each candidate counts an evaluation before the pick is made, so the losers keep their
        // raised counts and only the winner is reset below.
        const std::int32_t bonus = _pityCounter != nullptr ? _pityCounter->GetCount(*item) : 0;
        total += static_cast<std::int64_t>(item->DropValue) + bonus;
        cumulativeWeights.push_back(total);
    }
    // An empty list is a normal case, for instance when the weighted entries are all claimed. It
    // has to return before the range check, which would throw on its total of 0.
    if (items.empty()) {
        return nullptr;
    }
    // The upper limit leaves room for total + 1, the exclusive bound passed to Next, to fit in 32
    // bits.
    if (total < 1 || total >= std::numeric_limits<std::int32_t>::max()) {
        throw Commons::ArgumentOutOfRangeException("TotalWeight",
                                                   "The total weight of a loot group must be at least 1 "
                                                   "and fit in 32 bits.");
    }
    const std::int32_t roll = _random.Next(1, static_cast<std::int32_t>(total) + 1);
    // The first entry whose running sum reaches the roll: entry i owns the values after the previous running sum up
    // to its own, so an entry of weight 0 owns none.
    std::size_t index = 0;
    // Weights 10, 0 and 30 give the sums 10, 10 and 40: a roll of 10 picks the first entry, a roll
    // of 11 the third. The last sum equals the total, which the roll can't exceed, so the index
    // stays in range.
    while (cumulativeWeights[index] < roll) {
        ++index;
    }
    const LootTableItem* picked = items[index];
    if (_pityCounter != nullptr) {
        _pityCounter->Reset(*picked);
    }
    return picked;
}

bool ChancedRandomizer::Drops(const LootTableItem& item) {
    const std::int32_t roll = _random.Next(0, 100);
    const std::int32_t bonus = _pityCounter != nullptr ? _pityCounter->GetCount(item) : 0;
    // The roll runs from 0 to 99, so the right side runs from 100 down to 1. Without a bonus, a
    // value of 25 drops on rolls 75 to 99, which is 25 in 100; 0 never drops and 100 always does.
    if (static_cast<std::int64_t>(item.DropValue) + bonus < 100 - roll) {
        return false;
    }
    if (_pityCounter != nullptr) {
        _pityCounter->Reset(item);
    }
    return true;
}

RewardsProcessor::RewardsProcessor(std::vector<LootTableItem> items, Commons::IRandom& random, PityCounter* pityCounter,
                                   std::vector<Commons::Guid> alreadyClaimed)
    : _items(std::move(items)),
      _random(random),
      _weighted(random, pityCounter),
      _chanced(random, pityCounter),
      _alreadyClaimed(std::move(alreadyClaimed)) {}

RewardsProcessor::Result RewardsProcessor::Process(std::int32_t numberOfTimes) {
    Result result;
    // Claims made in one pass stay in _alreadyClaimed, so a claim-once entry dropped in the first
    // pass is left out of the second.
    for (std::int32_t time = 0; time < numberOfTimes; ++time) {
        RollGroup(_items, result);
    }
    return result;
}

bool RewardsProcessor::IsClaimed(const Commons::Guid& id) const {
    return std::find(_alreadyClaimed.begin(), _alreadyClaimed.end(), id) != _alreadyClaimed.end();
}

void RewardsProcessor::RollGroup(const std::vector<LootTableItem>& items, Result& result) {
    std::vector<const LootTableItem*> weighted;
    std::vector<const LootTableItem*> chanced;
    for (const auto& item : items) {
        // A claimed entry is skipped before the randomizers see it, so it adds no weight and
        // counts no pity. Its siblings gain its share: of weights 10 and 30, claiming the 30 makes
        // the 10 certain.
        if (IsClaimed(item.Id)) {
            continue;
        }
        if (item.DropBehaviour == Behaviour::Weight) {
            weighted.push_back(&item);
        } else if (item.DropBehaviour == Behaviour::Chance) {
            chanced.push_back(&item);
        }
    }
    if (const auto* picked = _weighted.Execute(weighted)) {
        ProcessItem(*picked, result);
    }
    for (const auto* item : chanced) {
        if (_chanced.Drops(*item)) {
            ProcessItem(*item, result);
        }
    }
}

void RewardsProcessor::ProcessItem(const LootTableItem& item, Result& result) {
    // A group grants nothing itself and returns before the claim step, so ClaimableOnlyOnce takes
    // effect on leaves.
    if (item.IsGroup()) {
        RollGroup(*item.Items, result);
        return;
    }
    const std::int32_t amount = _random.Next(item.MinAmount, item.MaxAmount);
    result.Rewards.Add(item.ResourceId, amount);
    if (item.ClaimableOnlyOnce) {
        result.UniqueClaims.push_back(item);
        _alreadyClaimed.push_back(item.Id);
    }
}

}  // namespace Zentor::Tidereach
