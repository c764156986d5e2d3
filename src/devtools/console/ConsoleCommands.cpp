#include "devtools/console/ConsoleCommands.h"

namespace Zentor::Tidereach::Game {

ConsoleCommand::ConsoleCommand(std::string name, std::function<void()> action)
    : _name(std::move(name)), _action(std::move(action)) {
    if (!_action) {
        throw Commons::ArgumentNullException("action");
    }
}

void ConsoleCommand::Execute(int /*optionIndex*/) {
    _action();
}

}  // namespace Zentor::Tidereach::Game
