// Equality of records by their JSON text: two records are equal when the game would write them alike.
#pragma once

#include "foundation/json/Json.h"

#include <functional>
#include <string>
#include <type_traits>

namespace Zentor::Commons {

struct JsonEqualityComparerConfig {
    /// When set, records of different types with the same text are equal.
    bool IgnoreObjectTypes = true;
};

class JsonEqualityComparer {
public:
    explicit JsonEqualityComparer(JsonEqualityComparerConfig config = {}) : _config(config) {}

    /// Order matters: two lists with the same items in another order are unequal.
    template <typename TLeft, typename TRight>
    bool Equals(const TLeft& left, const TRight& right) const {
        if constexpr (!std::is_same_v<TLeft, TRight>) {
            if (!_config.IgnoreObjectTypes) {
                return false;
            }
        }
        return Json::Serialize(left) == Json::Serialize(right);
    }

    template <typename T>
    std::size_t Hash(const T& value) const {
        return std::hash<std::string>{}(Json::Serialize(value));
    }

private:
    JsonEqualityComparerConfig _config;
};

}  // namespace Zentor::Commons
