// One button of the combat screen's ability row: the ability's icon over its dimmed copy, the turns left on its
// cooldown, and a hold that asks for its tooltip. A tap publishes AbilityButtonClickedMessage with the button's slot.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "presentation/widgets/HoverableButton.h"
#include "services/tutorial/FtueAbilityButton.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Zentor::Engine {
struct Sprite;
}

namespace Zentor::Tidereach {
class AbilityState;
struct Ability;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

class MessengerService;

class AbilityButton : public Engine::Component, public IFtueAbilityButton {
public:
    using HoverStartDelegate = std::function<void(Engine::Transform& buttonTransform, const Ability* ability)>;
    using HoverEndDelegate = std::function<void()>;

    /// "_icon", "_background", "_button", "_cooldownText".
    static void Describe(Engine::Fields<AbilityButton>& fields);

    /// Takes the hub from the service locator.
    void Initialize(std::int32_t abilityIndex, HoverStartDelegate onHoverStarted, HoverEndDelegate onHoverEnded);
    /// Interactable only when the ability is ready: no cooldown left, not muted.
    void SetAbilityState(const AbilityState& state);
    /// While the background shows, the button takes taps and the icon shows only when interactable.
    void SetButtonInteractability(bool interactable) override;
    /// The turns left, against the shown ability's full cooldown.
    void SetCooldown(std::int32_t currentCooldown) override;
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void Show(bool value);
    void ShowGraphics(bool value) override;
    /// The next click publishes as usual and then runs onClick once; later clicks only publish. The hook is let go
    /// before it runs, so one that onClick sets waits for the next click.
    void SetupWaitForClick(std::function<void()> onClick) override;

    std::int32_t AbilityIndex() const { return _abilityIndex; }
    const Ability* ShownAbility() const { return _ability.get(); }
    HoverableButton* Button() const { return _button.Get(); }
    Engine::UiImage* Icon() const { return _icon.Get(); }
    Engine::Label* CooldownText() const { return _cooldownText.Get(); }

private:
    void OnClicked();
    void SetCooldownFill(std::int32_t current, std::int32_t full);
    void SetCooldownText(std::int32_t current);

    Engine::Handle<Engine::UiImage> _icon;
    Engine::Handle<Engine::UiImage> _background;
    Engine::Handle<HoverableButton> _button;
    Engine::Handle<Engine::Label> _cooldownText;

    HoverStartDelegate _hoverStarted;
    HoverEndDelegate _hoverEnded;
    MessengerService* _messengerService = nullptr;
    std::int32_t _abilityIndex = 0;
    std::shared_ptr<const Ability> _ability;
    std::function<void()> _waitForClick;
};

}  // namespace Zentor::Tidereach::Game
