// The configuration entries kept in a file.
#pragma once

#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"
#include "foundation/data/configuration/ConfigItem.h"

namespace Zentor::Commons {

class JsonConfigRepository final : public JsonStringIdBlueprintRepositoryBase<ConfigItem>,
                                   public virtual IConfigRepository {
public:
    using JsonStringIdBlueprintRepositoryBase<ConfigItem>::JsonStringIdBlueprintRepositoryBase;
};

}  // namespace Zentor::Commons
