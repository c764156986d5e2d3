// Merchant blueprints kept in a file, as the content packer writes them.
#pragma once

#include "domain/merchants/PlayerMerchantHandler.h"
#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"

namespace Zentor::Tidereach {

class JsonMerchantRepository final : public Commons::JsonStringIdBlueprintRepositoryBase<Merchant> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

}  // namespace Zentor::Tidereach
