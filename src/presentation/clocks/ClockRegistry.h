// The battle's global clocks. Combat animation runs on the world's named clock "Combat"; setting that clock's Scale
// is how the combat speed speeds up every animator, timeline and particle system bound to it at once.
//
//     if (auto* clock = ClockRegistry::TryGetCombatClock()) {
//         clock->Scale = 1.4;
//     }
//
// Outside a battle no registry is set, so nothing finds the combat clock and menus run at their own speed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/time/NamedClock.h"

namespace Zentor::Tidereach::Game {

class ClockBinding;

class ClockRegistry : public Engine::Component {
public:
    static constexpr std::string_view COMBAT_CLOCK = "Combat";

    /// "_globalClocks": the names of the scene's global clocks.
    static void Describe(Engine::Fields<ClockRegistry>& fields);

    /// The registry in use, or null. The combat scenes set theirs when they start.
    static ClockRegistry* Instance();
    static void SetInstance(ClockRegistry* registry);

    /// The combat clock of the registry in use; null when there is no registry or it has no such clock.
    static Engine::NamedClock* TryGetCombatClock() { return TryGetClock(COMBAT_CLOCK); }
    static Engine::NamedClock* TryGetClock(std::string_view name);

    /// Adds a clock under its name; ArgumentException when the name is taken.
    Engine::NamedClock& AddClock(const std::string& name);
    /// This registry's clock of that name, or null.
    Engine::NamedClock* FindClock(std::string_view name) const;

    /// Clears the registry in use (when it is this one) and empties the table; runs when the component goes.
    void Terminate();

    // Time lines that follow a clock of this registry.
    void Register(const std::string& name, ClockBinding& binding);
    void Unregister(const std::string& name, const ClockBinding& binding);
    int BindingCount(std::string_view name) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<std::string> _globalClocks;
    std::map<std::string, Engine::NamedClock*, std::less<>> _clocks;
    std::map<std::string, std::vector<const ClockBinding*>, std::less<>> _bindings;
};

}  // namespace Zentor::Tidereach::Game
