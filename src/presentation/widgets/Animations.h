// The lengths of the UI's animations.
#pragma once

namespace Zentor::Tidereach::Game {

/// The lengths in seconds that UI animations share.
struct Animations {
    struct Speed {
        static constexpr float Fast = 0.2f;
        static constexpr float Normal = 0.5f;
        static constexpr float Slower = 1.0f;
        static constexpr float Slowest = 2.0f;
    };
};

}  // namespace Zentor::Tidereach::Game
