/*
 * These helpers put a pooled toast under an element, fill in its text and start it; the fixed
 * messages all pass through ShowTextMessage.
 */
#include "shell/ui/UiBaseExtensions.h"

#include "engine/ui/RectTransform.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/toasts/TextMessage.h"

namespace Zentor::Tidereach::Game::UiBaseExtensions {

void ShowTextMessage(UiBase& element, const std::string& message, std::optional<glm::vec3> position) {
    auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    TextMessage* toast = pools ? pools->GetObject<TextMessage>({}, &element.GetGameObject()) : nullptr;
    // Without a pool service or a pooled toast the message is dropped silently, so callers need no
    // check.
    if (!toast) {
        return;
    }
    toast->SetText(message);
    toast->Show();
    if (position) {
        // Moving the toast after Show is fine: its rise adds steps to the current position instead
        // of setting it.
        Engine::RectOf(toast->GetGameObject()).SetWorldPosition(*position);
    }
}

void ShowNotUnlocked(UiBase& element, std::optional<glm::vec3> position) {
    ShowTextMessage(element, std::string(UNLOCK_TEXT), position);
}

void ShowNotEnoughResouces(UiBase& element) {
    ShowTextMessage(element, std::string(NOT_ENOUGH_RESOURCES));
}

}  // namespace Zentor::Tidereach::Game::UiBaseExtensions
