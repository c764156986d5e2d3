// What the tutorial does to one of the battle's ability buttons. The combat screen's buttons implement it; the
// tutorial finds them by their object's tag and never needs the battle's own types.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Zentor::Engine {
class World;
}

namespace Zentor::Tidereach::Game {

class IFtueAbilityButton {
public:
    virtual ~IFtueAbilityButton() = default;
    IFtueAbilityButton() = default;
    IFtueAbilityButton(const IFtueAbilityButton&) = delete;
    IFtueAbilityButton& operator=(const IFtueAbilityButton&) = delete;

    virtual void ShowGraphics(bool value) = 0;
    virtual void SetButtonInteractability(bool interactable) = 0;
    virtual void SetCooldown(std::int32_t turns) = 0;
    /// Runs onClick at the next click only. The hook is let go before it runs, so a hook set from inside onClick
    /// (the tutorial's next behaviour) waits for the click after.
    virtual void SetupWaitForClick(std::function<void()> onClick) = 0;

    /// The first button, inactive ones included, on an object tagged so; null when there is none.
    static IFtueAbilityButton* FindWithTag(Engine::World& world, std::string_view tag);
};

}  // namespace Zentor::Tidereach::Game
