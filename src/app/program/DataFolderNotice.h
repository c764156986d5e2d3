// Tells the player what the start had to mend in the data folder (a damaged saved game moved aside, the copy that
// took its place). The start-up may not ask anything before its own questions, so the notice waits until the first
// scene is up, then asks for an OK on the generic dialog. It lives on a persistent object of its own.
#pragma once

#include "engine/scene/Component.h"
#include "foundation/tasks/Task.h"

#include <string>

namespace Zentor::Engine {
class World;
}

namespace Zentor::Tidereach::Game {

class DataFolderNotice final : public Engine::Component {
public:
    static constexpr const char* OkText = "OK";

    /// A notice of text on an object of its own.
    static DataFolderNotice& Create(Engine::World& world, std::string text);

private:
    Commons::Task<> ShowWhenStarted();

    std::string _text;
};

}  // namespace Zentor::Tidereach::Game
