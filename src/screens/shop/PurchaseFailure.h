// What the economy screens tell a player whose purchase or upgrade the backend failed or refused: a floating text on
// the screen, which stays usable; the failure itself goes to the log. Nothing was applied to the wallet then.
#pragma once

#include "shell/ui/UiBase.h"

#include <exception>
#include <string_view>

namespace Zentor::Tidereach::Game::PurchaseFailure {

inline constexpr std::string_view PURCHASE_FAILED = "Purchase failed. Try again.";
inline constexpr std::string_view REFRESH_FAILED = "Refresh failed. Try again.";
inline constexpr std::string_view UPGRADE_FAILED = "Upgrade failed. Try again.";

/// Logs error under tag with what failed, and shows message on element.
void Report(UiBase& element, std::string_view tag, std::string_view what, std::string_view message,
            const std::exception_ptr& error);

}  // namespace Zentor::Tidereach::Game::PurchaseFailure
