// Resource blueprints kept in a file, as the content packer writes them.
#pragma once

#include "domain/resources/ResourceRepositories.h"
#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"

namespace Zentor::Tidereach {

class JsonResourceRepository final : public Commons::JsonStringIdBlueprintRepositoryBase<Resource> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

}  // namespace Zentor::Tidereach
