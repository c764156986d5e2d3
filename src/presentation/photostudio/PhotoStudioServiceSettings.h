// Where the off-screen photo studios stand and which studio templates there are, as the built-in resource
// "Settings/PhotoStudioServiceSettings" records them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/VectorJson.h"

namespace Zentor::Tidereach::Game {

struct PhotoStudioServiceSettings {
    static constexpr std::string_view RecordType = "PhotoStudioServiceSettings";

    /// The world position of the studio in the first slot: far behind everything else.
    glm::vec3 PlacementStartPosition{0.0f, 0.0f, -10000.0f};
    /// From one slot to the next, so that no studio sees another.
    glm::vec3 PlacementOffset{250.0f, 0.0f, 0.0f};
    /// One studio template a studio type, as asset keys ("bundle:Asset" or a built-in path).
    std::vector<std::string> PhotoStudios;
};
BOOST_DESCRIBE_STRUCT(PhotoStudioServiceSettings, (), (PlacementStartPosition, PlacementOffset, PhotoStudios))

class PhotoStudioServiceSettingsLoader {
public:
    static constexpr std::string_view ResourcePath = "Settings/PhotoStudioServiceSettings";

    /// The settings from the built-in resources; null when they are not there.
    static std::shared_ptr<const PhotoStudioServiceSettings> Load();
};

}  // namespace Zentor::Tidereach::Game
