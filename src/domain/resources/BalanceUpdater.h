// Credits the time-based recharge of a balance, up to the cap that a resolver gives.
#pragma once

#include "domain/resources/ResourceRepositories.h"

namespace Zentor::Tidereach {

class BalanceUpdater {
public:
    BalanceUpdater(const IReadOnlyResourceRepository& resources, const IResourceCapResolver& capResolver)
        : _resources(resources), _capResolver(capResolver) {}

    /// Looks the resource up by the record's `ResourceId` (ItemNotFoundException when unknown), then recharges.
    PlayerResource& Update(PlayerResource& playerResource) const;
    /// Recharges the record in place, without storing it, and returns it. A clock set back credits nothing.
    PlayerResource& Update(PlayerResource& playerResource, const Resource& resource) const;

private:
    const IReadOnlyResourceRepository& _resources;
    const IResourceCapResolver& _capResolver;
};

}  // namespace Zentor::Tidereach
