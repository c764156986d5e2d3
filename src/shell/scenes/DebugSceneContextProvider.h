// A scene opened on its own (a tool, or the program's --scene) has nobody to hand it the context that a load in the
// game would pass. A provider on the controller's object stands in: the controller asks it once it adopts itself.
#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Zentor::Tidereach::Game {

template <class T>
class DebugSceneContextProviderBase : public Engine::Component {
public:
    virtual std::shared_ptr<T> CreateContext() const = 0;
};

}  // namespace Zentor::Tidereach::Game
