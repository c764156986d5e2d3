#include "pack/blueprints/BlueprintPacker.h"

namespace Zentor::Tidereach::Pack {

void PackBlueprints(PackContext& /*context*/) {
    // There is no design data yet.
}

}  // namespace Zentor::Tidereach::Pack
