// Configuration entries: balancing records stored as blueprints, each under the key its record names.
#pragma once

#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/data/repositories/RepositoryItem.h"

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include <concepts>
#include <string>
#include <string_view>

namespace Zentor::Commons {

/// One configuration entry: `Id` is the key, `Value` the record as parsed JSON (in practice an object).
struct ConfigItem : RepositoryItemBase<std::string> {
    boost::json::value Value;
};
BOOST_DESCRIBE_STRUCT(ConfigItem, (RepositoryItemBase<std::string>), (Value))

/// A typed configuration record: it names its own key, and its default construction is its default record.
///
///     struct StatsConfig {
///         static constexpr std::string_view ConfigKey = "StatsConfig";
///         ...
///     };
template <typename T>
concept Config = std::default_initializable<T> && requires {
    { T::ConfigKey } -> std::convertible_to<std::string_view>;
};

using IReadOnlyConfigRepository = IBlueprintRepository<ConfigItem, std::string>;

class IConfigRepository : public virtual IRepository<ConfigItem, std::string>,
                          public virtual IReadOnlyConfigRepository {};

}  // namespace Zentor::Commons
