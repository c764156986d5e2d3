#include "engine/animation/AnimationAssets.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/TimelineAsset.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace AnimationAssetsDetail {

/// Builds every record of one kind; make turns the record into what the library keeps.
template <class Data, class Make>
int InstallKind(AssetBundle& bundle, Make make) {
    int added = 0;
    for (const auto& asset : bundle.Assets()) {
        if (asset.Type != "Record" || asset.RecordType != Data::RecordType) {
            continue;
        }
        auto data = bundle.LoadAsset<Data>(asset.Name);
        try {
            make(*data);
        } catch (const Commons::FormatException& error) {
            throw Commons::FormatException(bundle.Name() + ":" + asset.Name + ": " + error.what());
        }
        ++added;
    }
    return added;
}

}  // namespace AnimationAssetsDetail

int InstallAnimationAssets(AssetBundle& bundle, AnimationLibrary& library) {
    using AnimationAssetsDetail::InstallKind;
    // Clips first: a controller looks its clips up in the library as it is built.
    int added = InstallKind<AnimationClipData>(
        bundle, [&](const AnimationClipData& data) { library.Add(std::make_shared<const AnimationClip>(data)); });
    added += InstallKind<AnimatorControllerData>(bundle, [&](const AnimatorControllerData& data) {
        library.Add(std::make_shared<const AnimatorController>(data, library));
    });
    added += InstallKind<TimelineData>(
        bundle, [&](const TimelineData& data) { library.Add(std::make_shared<const TimelineAsset>(data)); });
    return added;
}

}  // namespace Zentor::Engine
