// The kinds of off-screen studio that menus take pictures of models in.
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace Zentor::Tidereach::Game {

/// One studio template and one pool of studios each.
enum class PhotoStudioType : std::int32_t { Hero = 0, Merchant = 1, PlayerTeam = 2, Portrait = 3, Gacha = 4 };
BOOST_DESCRIBE_ENUM(PhotoStudioType, Hero, Merchant, PlayerTeam, Portrait, Gacha)

}  // namespace Zentor::Tidereach::Game
