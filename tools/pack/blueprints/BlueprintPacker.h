// The design data: heroes, enemies, abilities, dungeons, shops and settings, packed into the gateway's blueprints.
#pragma once

#include "pack/common/PackContext.h"

namespace Zentor::Tidereach::Pack {

/// Reads content/design and writes one blueprint file a repository into <output>/blueprints. Faults go to the
/// context's report.
void PackBlueprints(PackContext& context);

}  // namespace Zentor::Tidereach::Pack
