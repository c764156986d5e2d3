// Facts about the running game and the ways it reaches outside itself.
#pragma once

#include <string>
#include <string_view>

namespace Zentor::Engine {

struct ApplicationInfo {
    std::string Name = "Tidereach";
    std::string Identifier = "com.zentor.tidereach";
    std::string Version;
    /// "Linux", "Android", ... as SDL names the platform.
    std::string Platform;
    /// The device's model, as far as the desktop can tell (the machine's host name is not used: it is personal).
    std::string DeviceModel;
    /// The system locale, such as "en-GB"; "en-US" when the system names none.
    std::string Locale;
    int SystemMemoryMegabytes = 0;
    int ProcessorCount = 0;

    /// The version this build was made as: the project's version.
    static std::string_view BuildVersion();
    /// What this machine reports, with the given version.
    static ApplicationInfo Current(std::string version = std::string(BuildVersion()));
};

/// Whether the address is one the game may hand to the system: http, https or mailto, with no spaces or control
/// characters. Anything else (file:, javascript:, an option-like "-x") is refused.
bool IsOpenableAddress(std::string_view address);

/// Opens the address in the player's browser or mail program by starting xdg-open directly (no shell), with the
/// address as its one argument. Throws ArgumentException for an address that `IsOpenableAddress` refuses and
/// InvalidOperationException when the opener cannot be started.
void OpenAddress(const std::string& address);

/// Shows a message in a window of its own, for a game that has to stop before its window opens, where nothing else
/// would show the player why. False when there is no display to show it on (the text is then only on stderr).
bool ShowFatalMessage(const std::string& title, const std::string& message);

}  // namespace Zentor::Engine
