// One balance of one player, and the configuration that names the resources with special roles.
#pragma once

#include "foundation/data/repositories/Criteria.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"
#include "foundation/time/DateTime.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

/// One player's balance of one resource; at most one record is expected to match.
struct PlayerResourceCriteria : Commons::PlayerCriteria {
    std::string ResourceId;
};
BOOST_DESCRIBE_STRUCT(PlayerResourceCriteria, (Commons::PlayerCriteria), (ResourceId))

struct PlayerResourceConfig {
    static constexpr std::string_view ConfigKey = "PlayerResourcesConfig";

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
