/*
 * Writes the name of one clock into the ClockName of up to three parts and puts their own names
 * back at the end. Creation looks up the clock, then records the parts with their own names and
 * applies the clock; enabling and updating apply it again. _clockName is the shared state: while
 * it is empty, Apply writes nothing. In global mode the binding is also entered in the registry,
 * under a key it remembers for leaving.
 */
#include "presentation/clocks/ClockBinding.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

void LocalClock::Describe(Engine::Fields<LocalClock>& fields) {
    fields.Add("_key", &LocalClock::_key).Add("_timeScale", &LocalClock::_timeScale);
}

void LocalClock::OnCreated() {
    SetTimeScale(_timeScale);
}

// The scale is kept even with an empty key, when there is no world clock to write it to.
void LocalClock::SetTimeScale(double scale) {
    _timeScale = scale;
    if (!_key.empty()) {
        GetGameObject().GetWorld().Clocks().Get(_key).Scale = scale;
    }
}

void ClockBinding::Describe(Engine::Fields<ClockBinding>& fields) {
    fields.Add("_mode", &ClockBinding::_mode)
        .Add("_globalClockKey", &ClockBinding::_globalClockKey)
        .Add("_rewindable", &ClockBinding::_rewindable)
        .Add("_localClock", &ClockBinding::_localClock)
        .Add("_timelineDirector", &ClockBinding::_timelineDirector)
        .Add("_animator", &ClockBinding::_animator)
        .Add("_particleSystem", &ClockBinding::_particleSystem);
}

void ClockBinding::OnCreated() {
    // The clock comes first because CacheComponents ends with Apply, which needs the name. If
    // FindClock throws, no parts are recorded.
    FindClock();
    CacheComponents();
}

void ClockBinding::OnEnabled() {
    Apply();
}

void ClockBinding::Update() {
    Apply();
}

void ClockBinding::OnDestroyed() {
    Terminate();
}

void ClockBinding::FindClock() {
    switch (_mode) {
        case TimelineMode::Local: {
            auto* clock = _localClock.Get();
            if (!clock || clock->Key().empty()) {
                _clockName.clear();
                throw Commons::InvalidOperationException("No local clock bound.");
            }
            _clockName = clock->Key();
            return;
        }
        case TimelineMode::Global: {
            // Leaving first keeps a repeated call from holding an entry under an old key or in an
            // old registry.
            LeaveGlobalClock();
            _clockName.clear();
            auto* registry = ClockRegistry::Instance();
            if (!registry) {
                return;
            }
            if (!registry->FindClock(_globalClockKey)) {
                throw Commons::InvalidOperationException(fmt::format("No global clock named '{}'.", _globalClockKey));
            }
            registry->Register(_globalClockKey, *this);
            _registeredWith = registry;
            _registeredKey = _globalClockKey;
            _clockName = _globalClockKey;
            return;
        }
    }
    // Both cases return or throw, so this is reached just by a value outside the enum: a stored 2
    // gives "Unknown clock mode: '2'."
    throw Commons::InvalidOperationException(
        fmt::format("Unknown clock mode: '{}'.", static_cast<int>(static_cast<std::uint8_t>(_mode))));
}

std::string& ClockBinding::ClockNameOf(Engine::Component& part) {
    if (auto* animator = dynamic_cast<Engine::Animator*>(&part)) {
        return animator->ClockName;
    }
    if (auto* director = dynamic_cast<Engine::PlayableDirector*>(&part)) {
        return director->ClockName;
    }
    // The reference cast throws std::bad_cast for any other type; CacheComponents records nothing
    // but these three kinds.
    return dynamic_cast<Engine::ParticleSystem&>(part).ClockName;
}

void ClockBinding::CacheComponents() {
    _bound.clear();
    auto add = [this](Engine::Component* part) {
        if (part && !part->IsDestroyed()) {
            // The part's own name is copied here, before Apply overwrites it; Terminate needs it
            // to restore the part.
            _bound.push_back({Engine::Handle<Engine::Component>(part), ClockNameOf(*part)});
        }
    };
    add(_animator.Get());
    add(_timelineDirector.Get());
    // Particle systems step from their start in fixed steps, so they rewind the same whether or not the time line
    // is rewindable; the setting is kept for content that names it.
    add(_particleSystem.Get());
    Apply();
}

void ClockBinding::Apply() {
    if (_clockName.empty()) {
        return;
    }
    for (const auto& bound : _bound) {
        if (auto* part = bound.Part.Get(); part && !part->IsDestroyed()) {
            ClockNameOf(*part) = _clockName;
        }
    }
}

void ClockBinding::LeaveGlobalClock() {
    if (auto* registry = _registeredWith.Get(); registry && !registry->IsDestroyed()) {
        registry->Unregister(_registeredKey, *this);
    }
    _registeredWith.Reset();
    _registeredKey.clear();
}

void ClockBinding::Terminate() {
    for (const auto& bound : _bound) {
        if (auto* part = bound.Part.Get(); part && !part->IsDestroyed()) {
            ClockNameOf(*part) = bound.OwnClock;
        }
    }
    if (_mode == TimelineMode::Global) {
        LeaveGlobalClock();
    }
    // With the name empty, a later Apply does nothing, so an update after this does not take the
    // parts back.
    _clockName.clear();
}

}  // namespace Zentor::Tidereach::Game
