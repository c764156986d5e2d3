// The time line of one object: binds its animator, timeline director and particle system to a local clock or to a
// global clock of the registry in use, so that they run at that clock's speed. Without a registry (menus, the photo
// studio) a global time line finds no clock, reports nothing, and the bound parts keep their own time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "presentation/clocks/ClockRegistry.h"

namespace Zentor::Tidereach::Game {

enum class TimelineMode : std::uint8_t { Local = 0, Global = 1 };
BOOST_DESCRIBE_ENUM(TimelineMode, Local, Global)

/// A clock of one object and those bound to it: a world clock under its own key, at its own scale.
class LocalClock : public Engine::Component {
public:
    /// "_key", "_timeScale".
    static void Describe(Engine::Fields<LocalClock>& fields);

    const std::string& Key() const { return _key; }
    void SetTimeScale(double scale);

protected:
    void OnCreated() override;

private:
    std::string _key;
    double _timeScale = 1.0;
};

class ClockBinding : public Engine::Component {
public:
    /// "_mode", "_globalClockKey", "_rewindable", "_localClock", "_timelineDirector", "_animator", "_particleSystem".
    static void Describe(Engine::Fields<ClockBinding>& fields);

    TimelineMode Mode() const { return _mode; }
    /// The name of the clock followed; empty while there is none.
    const std::string& ClockName() const { return _clockName; }
    bool HasClock() const { return !_clockName.empty(); }

    /// Finds the clock again: the local clock ("No local clock bound." without one), or the registry's clock of the
    /// key (none, and no error, without a registry; "No global clock named '{0}'." when it lacks the key).
    void FindClock();
    /// Wraps exactly the authored animator, director and particle system; missing ones are left out.
    void CacheComponents();
    /// Gives the bound parts back their own time and leaves the global clock.
    void Terminate();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void Update() override;
    void OnDestroyed() override;

private:
    struct Bound {
        Engine::Handle<Engine::Component> Part;
        std::string OwnClock;
    };

    void Apply();
    void LeaveGlobalClock();
    static std::string& ClockNameOf(Engine::Component& part);

    TimelineMode _mode = TimelineMode::Global;
    std::string _globalClockKey{"Combat"};
    bool _rewindable = false;
    Engine::Handle<LocalClock> _localClock;
    Engine::Handle<Engine::PlayableDirector> _timelineDirector;
    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;

    std::vector<Bound> _bound;
    std::string _clockName;
    /// The registry and key the time line is registered with, to leave it again.
    Engine::Handle<ClockRegistry> _registeredWith;
    std::string _registeredKey;
};

}  // namespace Zentor::Tidereach::Game
