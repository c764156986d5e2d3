// Toasts on an element: a floating text taken from the pool of TextMessages and shown over it.
#pragma once

#include "shell/ui/UiBase.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class SceneObjectPoolService;

namespace UiBaseExtensions {

/// The level is part of the text as the game shows it, whatever level a feature needs.
inline constexpr std::string_view UNLOCK_TEXT = "Unlock at level 13!";
inline constexpr std::string_view NOT_ENOUGH_RESOURCES = "Not enough resources!";

/// Shows message over element, at the world position when one is given; nothing when no TextMessage pool exists.
void ShowTextMessage(UiBase& element, const std::string& message, std::optional<glm::vec3> position = std::nullopt);
void ShowNotUnlocked(UiBase& element, std::optional<glm::vec3> position = std::nullopt);
void ShowNotEnoughResouces(UiBase& element);

}  // namespace UiBaseExtensions
}  // namespace Zentor::Tidereach::Game
