/*
 * Holds a table from name to world clock and a list of the bindings that follow a name, and keeps
 * one registry as the current one for static lookups. Creation fills the table from the described
 * names; Terminate resets the clocks' scales and empties it. Clocks and bindings are held as plain
 * pointers, so the registry does not keep them alive and a binding has to unregister before it
 * goes.
 */
#include "presentation/clocks/ClockRegistry.h"

#include <algorithm>

#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

namespace ClockRegistryDetail {
Engine::Handle<ClockRegistry>& Current() {
    static Engine::Handle<ClockRegistry> current;
    return current;
}
}  // namespace ClockRegistryDetail

void ClockRegistry::Describe(Engine::Fields<ClockRegistry>& fields) {
    fields.Add("_globalClocks", &ClockRegistry::_globalClocks);
}

ClockRegistry* ClockRegistry::Instance() {
    auto* registry = ClockRegistryDetail::Current().Get();
    return registry && !registry->IsDestroyed() ? registry : nullptr;
}

void ClockRegistry::SetInstance(ClockRegistry* registry) {
    ClockRegistryDetail::Current() = registry;
}

Engine::NamedClock* ClockRegistry::TryGetClock(std::string_view name) {
    auto* registry = Instance();
    return registry ? registry->FindClock(name) : nullptr;
}

void ClockRegistry::OnCreated() {
    for (const auto& name : _globalClocks) {
        // A name listed twice in _globalClocks makes AddClock throw here on its second turn, with
        // the earlier clocks already added.
        AddClock(name);
    }
}

Engine::NamedClock& ClockRegistry::AddClock(const std::string& name) {
    if (_clocks.contains(name)) {
        throw Commons::ArgumentException("A clock named '" + name + "' is already registered.", "name");
    }
    auto& clock = GetGameObject().GetWorld().Clocks().Get(name);
    _clocks.emplace(name, &clock);
    return clock;
}

Engine::NamedClock* ClockRegistry::FindClock(std::string_view name) const {
    auto found = _clocks.find(name);
    return found == _clocks.end() ? nullptr : found->second;
}

void ClockRegistry::Terminate() {
    // Another registry may have become the current one since; ending this one must leave that in
    // place.
    if (ClockRegistryDetail::Current().Get() == this) {
        ClockRegistryDetail::Current().Reset();
    }
    // The world's clocks outlive the battle: one left sped up would run whatever follows it next, however the
    // battle was left.
    for (auto& [name, clock] : _clocks) {
        clock->Scale = 1.0;
    }
    _clocks.clear();
    _bindings.clear();
}

void ClockRegistry::OnDestroyed() {
    Terminate();
}

void ClockRegistry::Register(const std::string& name, ClockBinding& binding) {
    auto& bindings = _bindings[name];
    // A binding is listed once under a name however often it registers, so BindingCount counts
    // bindings, not calls.
    if (std::ranges::find(bindings, &binding) == bindings.end()) {
        bindings.push_back(&binding);
    }
}

void ClockRegistry::Unregister(const std::string& name, const ClockBinding& binding) {
    if (auto found = _bindings.find(name); found != _bindings.end()) {
        std::erase(found->second, &binding);
    }
}

int ClockRegistry::BindingCount(std::string_view name) const {
    auto found = _bindings.find(name);
    // Unregister leaves an empty list behind, so an unknown name and one that its last binding has
    // left both give 0.
    return found == _bindings.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace Zentor::Tidereach::Game
