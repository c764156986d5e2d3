// The overlay that covers the screen while another scene loads. Whoever loads a scene shows it first; the stack UI
// survives the load, and the scene that arrives closes it once it has built its screens.
#pragma once

#include "shell/ui/UiBase.h"

namespace Zentor::Tidereach::Game {

class LoadingOverlay final : public UiBase {
public:
    /// Those of every element.
    static void Describe(Engine::Fields<LoadingOverlay>& fields) { DescribeBase(fields); }
};

}  // namespace Zentor::Tidereach::Game
