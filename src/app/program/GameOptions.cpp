/*
 * Turns the command line into either options to run with or a message and an exit code. CLI11
 * fills most fields directly, while size and level are read as text first and converted after the
 * parse. Every early return leaves Options empty, which tells the caller not to start the game.
 */
#include "app/program/GameOptions.h"

#include <CLI/CLI.hpp>

#include "foundation/text/StringExtensions.h"

#include <map>
#include <regex>

namespace Zentor::Tidereach::Game {

namespace GameOptionsFile {

/// "1280x720" as width and height, each at least 320 and at most 7680.
bool ReadSize(const std::string& text, int& width, int& height) {
    static const std::regex pattern("([0-9]{3,4})x([0-9]{3,4})");
    std::smatch match;
    // The whole text must match, so trailing characters fail, and at most four digits a side keeps
    // stoi from overflowing.
    if (!std::regex_match(text, match, pattern)) {
        return false;
    }
    width = std::stoi(match[1].str());
    height = std::stoi(match[2].str());
    // The numbers are stored before this check, so a false result can leave them changed.
    // "300x200" fits the pattern but fails here, while "320x240" passes.
    return width >= 320 && height >= 240 && width <= 7680 && height <= 4320;
}

}  // namespace GameOptionsFile

ParsedOptions ParseGameOptions(const std::vector<std::string>& arguments, const std::string& version) {
    CLI::App app{"Tidereach: raise heroes and take them through the dungeons of a drowned coast.", "tidereach"};
    app.set_version_flag("--version", version);
    GameOptions options;
    std::string size;
    std::string level;
    app.add_option("--data-dir", options.DataDirectory, "Folder of the player's data (default: the XDG data folder)");
    app.add_option("--gateway", options.GatewayAddress, "Base address of an outside gateway; none is hosted then");
    app.add_flag("--mock", options.Mock, "Play against the offline back-end");
    app.add_option("--scene", options.Scene, "The first scene instead of the start-up's choice");
    app.add_option("--size", size, "Window size as WIDTHxHEIGHT (default 1280x720)");
    const std::map<std::string, LogLevel> levels{
        {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
    app.add_option("--log-level", level, "info, warning or error (default error)")
        ->check(CLI::IsMember({"info", "warning", "error"}, CLI::ignore_case));
    // CLI11 takes a vector from its back, so the arguments go in reversed: {"--size", "800x600"}
    // is handed over as {"800x600", "--size"}.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    ParsedOptions parsed;
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // Help and version arrive here as errors too; exit writes their text to out and returns 0
        // for them, and a non-zero code for a real mistake.
        std::ostringstream out;
        std::ostringstream err;
        parsed.ExitCode = app.exit(error, out, err);
        parsed.Message = out.str() + err.str();
        return parsed;
    }
    if (!size.empty() && !GameOptionsFile::ReadSize(size, options.Width, options.Height)) {
        parsed.ExitCode = 2;
        parsed.Message = "--size: '" + size + "' is not a window size such as 1280x720 (320x240 to 7680x4320).\n";
        return parsed;
    }
    if (!level.empty()) {
        // The option's check ignores case but the map's keys are lower case, hence the lowering.
        // With no level given, Level stays empty.
        options.Level = levels.at(Commons::ToLowerAscii(level));
    }
    parsed.Options = options;
    return parsed;
}

}  // namespace Zentor::Tidereach::Game
