/*
 * Gathers facts about the machine through SDL and sysfs, and offers two ways out of the game's own
 * window: opening an address in another program and showing a message box for a fatal stop.
 * OpenAddress puts its argument through IsOpenableAddress before it starts a process, so the
 * scheme and character rules live in one place. The functions here share no state.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <thread>

#include "foundation/errors/Exceptions.h"
#include "foundation/text/StringExtensions.h"

// POSIX leaves this declaration to the program. OpenAddress passes it on so that the opener
// inherits the game's environment.
extern char** environ;

namespace Zentor::Engine {

namespace ApplicationDetail {

// Joins language and country, so "en" and "GB" give "en-GB", while a language without a country
// stays as it is.
std::string SystemLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result = "en-US";
    if (locales != nullptr && locales[0].language != nullptr) {
        result = locales[0].language;
        if (locales[0].country != nullptr) {
            result += std::string("-") + locales[0].country;
        }
    }
    // The result holds its own copies of the strings by now, so the list can go; SDL_free accepts
    // null.
    SDL_free(locales);
    return result;
}

std::string DeviceModel() {
    // If the file can't be opened, getline leaves the model empty and "Desktop" stands in.
    std::ifstream product("/sys/class/dmi/id/product_name");
    std::string model;
    std::getline(product, model);
    return model.empty() ? std::string("Desktop") : model;
}

bool StartsWithScheme(std::string_view address, std::string_view scheme) {
    // Using <= also refuses a bare scheme: "mailto:" with nothing after it is no address.
    if (address.size() <= scheme.size()) {
        return false;
    }
    return Commons::IsSame(address.substr(0, scheme.size()), scheme);
}

}  // namespace ApplicationDetail

std::string_view ApplicationInfo::BuildVersion() {
    return TIDEREACH_VERSION;
}

ApplicationInfo ApplicationInfo::Current(std::string version) {
    ApplicationInfo info;
    info.Version = std::move(version);
    info.Platform = SDL_GetPlatform();
    info.DeviceModel = ApplicationDetail::DeviceModel();
    info.Locale = ApplicationDetail::SystemLocale();
    info.SystemMemoryMegabytes = SDL_GetSystemRAM();
    info.ProcessorCount = SDL_GetCPUCount();
    return info;
}

bool IsOpenableAddress(std::string_view address) {
    bool knownScheme = ApplicationDetail::StartsWithScheme(address, "https://") ||
                       ApplicationDetail::StartsWithScheme(address, "http://") ||
                       ApplicationDetail::StartsWithScheme(address, "mailto:");
    if (!knownScheme) {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](char character) {
        // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed, and
        // would count as a control character.
        auto code = static_cast<unsigned char>(character);
        return code <= 0x20 || code == 0x7F;
    });
}

void OpenAddress(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        throw Commons::ArgumentException("Only http, https and mailto addresses can be opened.", "address");
    }
    // posix_spawnp runs the program itself: the address is one argument and never reaches a shell.
    std::string program = "xdg-open";
    // The argument list must end with a null pointer and wants char*, hence the cast; the strings
    // only have to live until the call returns.
    char* arguments[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    // posix_spawnp returns the error number itself and doesn't set errno. Success means only that
    // the process was started: its exit status is collected later and not reported.
    if (failure != 0) {
        throw Commons::InvalidOperationException("Cannot start xdg-open to open an address.");
    }
    // Some desktops keep xdg-open running as long as the browser is open, so the game doesn't wait for it; a
    // detached waiter reaps it when it ends, so that no zombie is left.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

bool ShowFatalMessage(const std::string& title, const std::string& message) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // These two video drivers draw to no screen, so a message box would have nobody to show itself
    // to.
    if (driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        return false;
    }
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace Zentor::Engine
