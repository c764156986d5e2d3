/*
 * Logs the failure with its exception before showing the player's message; tag "Shop" and what
 * "Refresh" give the log line "Shop Refresh failed."
 */
#include "screens/shop/PurchaseFailure.h"

#include "shell/logging/Log.h"
#include "shell/ui/UiBaseExtensions.h"

#include <string>

namespace Zentor::Tidereach::Game::PurchaseFailure {

void Report(UiBase& element, std::string_view tag, std::string_view what, std::string_view message,
            const std::exception_ptr& error) {
    Log::Instance().Error(std::string(tag) + " " + std::string(what) + " failed.", error);
    UiBaseExtensions::ShowTextMessage(element, std::string(message));
}

}  // namespace Zentor::Tidereach::Game::PurchaseFailure
