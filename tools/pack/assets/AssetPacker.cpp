#include "pack/assets/AssetPacker.h"

namespace Zentor::Tidereach::Pack {

void PackAssets(PackContext& /*context*/) {
    // There are no assets yet.
}

}  // namespace Zentor::Tidereach::Pack
