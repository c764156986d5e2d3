// Every type that the figures, effects, timelines, camera, clocks and studios register for content (components,
// animator state behaviours, timeline clips and tracks) is placed by some content this build packed, so that each
// is seen working in play. A type added without a use fails here, by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include <boost/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinTracks.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/assets/BundleArchive.h"
#include "engine/core/Fields.h"
#include "presentation/characters/CharacterComponents.h"
#include "presentation/effects/EffectsComponents.h"
#include "presentation/photostudio/PhotoStudioComponents.h"
#include "presentation/timelines/TimelineComponents.h"

namespace Zentor::Tidereach::Game {
namespace {

/// Every "Type" named anywhere in a JSON document: template components, timeline tracks and clips, state behaviours.
void CollectTypes(const boost::json::value& value, std::set<std::string>& types) {
    if (const auto* object = value.if_object()) {
        if (const auto* type = object->if_contains("Type"); type && type->is_string()) {
            types.emplace(type->as_string());
        }
        for (const auto& member : *object) {
            CollectTypes(member.value(), types);
        }
    } else if (const auto* array = value.if_array()) {
        for (const auto& element : *array) {
            CollectTypes(element, types);
        }
    }
}

/// The types named by every JSON entry of every archive the build packed (the built-in resources and the bundles).
std::set<std::string> PackedTypes() {
    std::set<std::string> types;
    std::filesystem::path root(TIDEREACH_PACKED_CONTENT);
    for (const auto& folder : {root / "resources", root / "bundles"}) {
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            if (!file.is_regular_file()) {
                continue;
            }
            std::shared_ptr<Engine::BundleArchive> archive;
            try {
                archive = Engine::BundleArchive::Open(file.path().filename().string(), file.path().string());
            } catch (const std::exception&) {
                continue;  // a manifest or sound bank that is no archive
            }
            for (const auto& entry : archive->Entries()) {
                std::error_code failed;
                auto document = boost::json::parse(archive->Read(entry), failed);
                if (!failed) {
                    CollectTypes(document, types);
                }
            }
        }
    }
    return types;
}

TEST(PackedContentTypesTest, EveryComponentClipTrackAndStateBehaviourTheLooksRegisterIsPlacedBySomePackedContent) {
    std::set<std::string> packed = PackedTypes();
    ASSERT_TRUE(packed.contains("CharacterView")) << "the scan reads the packed figures";

    Engine::ComponentTypes components;
    RegisterCharacterComponents(components);
    RegisterEffectsComponents(components);
    RegisterTimelineComponents(components);
    RegisterPhotoStudioComponents(components);
    std::set<std::string> registered;
    for (const auto& name : components.Names()) {
        registered.insert(name);
    }
    for (const auto& name : Engine::StateBehaviourTypes().Names()) {
        registered.insert(name);
    }
    Engine::TimelineTypes engineOnly;
    Engine::RegisterBuiltinTimelineTypes(engineOnly);
    auto& timelineTypes = Engine::TimelineTypes::Shared();
    for (const auto& name : timelineTypes.Clips.Names()) {
        if (!engineOnly.Clips.Contains(name)) {
            registered.insert(name);
        }
    }
    for (const auto& name : timelineTypes.Tracks.Names()) {
        if (!engineOnly.Tracks.Contains(name)) {
            registered.insert(name);
        }
    }

    for (const auto& name : registered) {
        EXPECT_TRUE(packed.contains(name)) << "no packed content places " << name;
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
