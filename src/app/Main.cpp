// tidereach: the game. With no options it opens a window, hosts the development gateway and plays.
#include "app/program/GameHost.h"
#include "app/program/GameOptions.h"
#include "engine/platform/Application.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/versioning/VersionResolver.h"
#include "shell/logging/Log.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace Zentor::Tidereach::Game;
    // Starts at argv + 1 to leave out the program's name.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = ParseGameOptions(arguments, TIDEREACH_VERSION);
    // Without options there is no game to run: the message goes to standard output when the exit
    // code is 0 and to the error stream otherwise.
    if (!parsed.Options) {
        (parsed.ExitCode == 0 ? std::cout : std::cerr) << parsed.Message;
        return parsed.ExitCode;
    }
    Zentor::Commons::VersionResolver::SetEntryVersion(TIDEREACH_VERSION);
    RouteReportedErrorsToLog();
    int exitCode = 0;
    try {
        GameHostSettings settings;
        settings.Options = *parsed.Options;
        // The game lives inside the try block, so it is destroyed before the shared worker pool
        // shuts down below, after a normal end and after an exception alike.
        GameHost game(std::move(settings));
        game.Start();
        game.Run();
    } catch (const std::exception& error) {
        std::cerr << "tidereach: " << error.what() << '\n';
        Zentor::Engine::ShowFatalMessage("Tidereach cannot start", error.what());
        exitCode = 1;
    }
    Zentor::Commons::WorkerPool::Shared().Shutdown();
    return exitCode;
}
