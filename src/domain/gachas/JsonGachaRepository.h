// Gacha blueprints kept in a file, as the content packer writes them.
#pragma once

#include "domain/gachas/GachaRoller.h"
#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"

namespace Zentor::Tidereach {

class JsonGachaRepository final : public Commons::JsonStringIdBlueprintRepositoryBase<Gacha> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

}  // namespace Zentor::Tidereach
