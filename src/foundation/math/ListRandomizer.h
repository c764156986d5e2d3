// Random picks from a list, drawn from a given generator. The battle's random-target and effect-removal nodes pick with
// it over the battle's generator, and the backend replays those draws with the same index rule: the index comes from
// Next(0, count - 1), whose maximum is exclusive, so the last item is never picked while two or more remain.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <boost/describe/enum.hpp>

#include "foundation/errors/Exceptions.h"
#include "foundation/math/Random.h"

namespace Zentor::Commons {

enum class RandomCondition { AllowDuplicates = 0, Unique = 1 };
BOOST_DESCRIBE_ENUM(RandomCondition, AllowDuplicates, Unique)

template <typename T>
class RandomPicks;

class ListRandomizer {
public:
    explicit ListRandomizer(IRandom& random) noexcept : _random(random) {}

    /// One draw; ArgumentOutOfRangeException for an empty list.
    template <typename T>
    const T& GetRandomItem(std::span<const T> source) const {
        return source[DrawIndex(_random, source.size())];
    }
    template <typename T>
    const T& GetRandomItem(const std::vector<T>& source) const {
        return GetRandomItem(std::span<const T>(source));
    }

    /// At most maxCount picks, drawn while the result is walked: Unique ones are distinct items, others may repeat.
    /// Walking the result again draws again.
    template <typename T>
    RandomPicks<T> GetRandom(std::span<const T> source, int maxCount, RandomCondition condition) const {
        return RandomPicks<T>(_random, std::vector<T>(source.begin(), source.end()), maxCount,
                              condition == RandomCondition::Unique);
    }
    template <typename T>
    RandomPicks<T> GetRandom(const std::vector<T>& source, int maxCount, RandomCondition condition) const {
        return GetRandom(std::span<const T>(source), maxCount, condition);
    }
    template <typename T>
    RandomPicks<T> GetRandomUnique(const std::vector<T>& source, int maxCount) const {
        return GetRandom(source, maxCount, RandomCondition::Unique);
    }
    template <typename T>
    RandomPicks<T> GetTrulyRandom(const std::vector<T>& source, int maxCount) const {
        return GetRandom(source, maxCount, RandomCondition::AllowDuplicates);
    }

    /// The index rule itself: Next(0, count - 1), one 32-bit draw.
    static std::size_t DrawIndex(IRandom& random, std::size_t count) {
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw ArgumentOutOfRangeException("source", "The list is too long to pick from.");
        }
        // An empty list makes the bounds 0 and -1, which the generator refuses before any index is used.
        return static_cast<std::size_t>(random.Next(0, static_cast<std::int32_t>(count) - 1));
    }

private:
    IRandom& _random;
};

/// A single-pass range of picks over its own copy of the source. Each step draws once; the end is found without
/// drawing. It draws from the generator it was made with, which must outlive it.
template <typename T>
class RandomPicks {
public:
    RandomPicks(IRandom& random, std::vector<T> source, int maxCount, bool unique)
        : _random(&random), _source(std::move(source)), _maxCount(maxCount), _unique(unique) {}

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(RandomPicks* picks) : _picks(picks) {}
        const T& operator*() const { return *_picks->_current; }
        Iterator& operator++() {
            if (!_picks->Advance()) {
                _picks = nullptr;
            }
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t /*end*/) const { return _picks == nullptr; }

    private:
        RandomPicks* _picks = nullptr;
    };

    /// Starts a new walk.
    Iterator begin() {
        _taken = 0;
        _remaining = _unique ? _source : std::vector<T>{};
        Iterator first(this);
        ++first;
        return first;
    }
    std::default_sentinel_t end() const { return {}; }

    /// Walks the picks into a list.
    std::vector<T> ToVector() {
        std::vector<T> result;
        for (const T& item : *this) {
            result.push_back(item);
        }
        return result;
    }

private:
    bool Advance() {
        std::vector<T>& pool = _unique ? _remaining : _source;
        if (_taken >= _maxCount || pool.empty()) {
            return false;
        }
        _current = pool[ListRandomizer::DrawIndex(*_random, pool.size())];
        if (_unique) {
            pool.erase(std::find(pool.begin(), pool.end(), *_current));
        }
        ++_taken;
        return true;
    }

    IRandom* _random;
    std::vector<T> _source;
    std::vector<T> _remaining;
    std::optional<T> _current;
    int _taken = 0;
    int _maxCount;
    bool _unique;
};

}  // namespace Zentor::Commons
