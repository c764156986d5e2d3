// What the program is started with. It needs none of it: with no options it opens a 1280 x 720 window, hosts the
// development gateway itself and keeps the player's data in the XDG data folder.
#pragma once

#include "shell/logging/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

struct GameOptions {
    /// The player's data folder; empty: the XDG data folder of the game.
    std::string DataDirectory;
    /// An outside gateway's base address; empty: the game hosts one.
    std::string GatewayAddress;
    /// Play against the offline back-end.
    bool Mock = false;
    /// The first scene instead of the start-up's choice.
    std::string Scene;
    int Width = 1280;
    int Height = 720;
    std::optional<LogLevel> Level;
};

/// The outcome of reading the command line: options to run with, or a text to print and an exit code (help,
/// version, or a mistake in the options).
struct ParsedOptions {
    std::optional<GameOptions> Options;
    std::string Message;
    int ExitCode = 0;
};

ParsedOptions ParseGameOptions(const std::vector<std::string>& arguments, const std::string& version);

}  // namespace Zentor::Tidereach::Game
