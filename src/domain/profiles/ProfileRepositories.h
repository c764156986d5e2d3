// The store of player profiles; the backend, or an offline host, supplies it.
#pragma once

#include "domain/profiles/PlayerProfile.h"
#include "foundation/data/repositories/Repository.h"

namespace Zentor::Tidereach {

class IPlayerProfileRepository : public virtual Commons::IRepository<PlayerProfile>,
                                 public virtual Commons::ITransactionalRepository {};

}  // namespace Zentor::Tidereach
