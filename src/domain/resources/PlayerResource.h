// One balance of one player, and the configuration that names the resources with special roles.
#pragma once

#include "foundation/common/Guid.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/time/DateTime.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

struct PlayerResource : Commons::RepositoryItemBase<Commons::Guid> {
    Commons::Guid PlayerId;
    std::string ResourceId;
    std::int64_t Amount = 0;
    /// The moment up to which recharge has been credited; absent while the balance sits at or above its cap.
    std::optional<Commons::DateTime> LastRecharge;

    /// The moment from which recharge counts: `LastRecharge`, else `ModifiedAt`, else `CreatedAt`.
    Commons::DateTime LastRecharged() const;
};
BOOST_DESCRIBE_STRUCT(PlayerResource, (Commons::RepositoryItemBase<Commons::Guid>),
                      (PlayerId, ResourceId, Amount, LastRecharge))

struct PlayerResourceCriteria {
    Commons::Guid PlayerId;
    std::string ResourceId;
};
BOOST_DESCRIBE_STRUCT(PlayerResourceCriteria, (), (PlayerId, ResourceId))

struct PlayerResourceConfig {
    static constexpr const char* Key = "PlayerResourcesConfig";
    std::string ConfigKey() const { return Key; }

    std::string SoftCurrencyResourceId = "SoftCurrency";
    std::string PlayerExperienceResourceId = "PlayerExperience";
    std::string XpPotionResourceId = "XpPotion";
    /// The starting balances of a new player; only `ResourceId` and `Amount` are meaningful.
    std::vector<PlayerResource> DefaultResources = DefaultStartingResources();

    static std::vector<PlayerResource> DefaultStartingResources();
};
BOOST_DESCRIBE_STRUCT(PlayerResourceConfig, (),
                      (SoftCurrencyResourceId, PlayerExperienceResourceId, XpPotionResourceId, DefaultResources))

}  // namespace Zentor::Tidereach
