#include "presentation/timelines/TimelineChooser.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/NamedClock.h"
#include "foundation/errors/Exceptions.h"
#include "presentation/clocks/ClockRegistry.h"

namespace Zentor::Tidereach::Game {

TimelineAnimationOverride TimelineAnimationOverride::Parse(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        throw Commons::FormatException("A timeline override is written \"Trigger:Timeline\", not '" +
                                       std::string(text) + "'.");
    }
    return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

void TimelineChooser::Describe(Engine::Fields<TimelineChooser>& fields) {
    fields
        .AddSetter<std::string>("_attackTimeline",
                                [](TimelineChooser& chooser, std::string name) { chooser._timelines.Attack = name; })
        .AddSetter<std::string>("_passiveTimeline",
                                [](TimelineChooser& chooser, std::string name) { chooser._timelines.Passive = name; })
        .AddSetter<std::vector<std::string>>(
            "_abilityTimelines",
            [](TimelineChooser& chooser, std::vector<std::string> names) { chooser._timelines.Abilities = names; })
        .AddSetter<std::string>("_landingTimeline",
                                [](TimelineChooser& chooser, std::string name) { chooser._timelines.Landing = name; })
        .AddSetter<std::string>(
            "_shortLandingTimeline",
            [](TimelineChooser& chooser, std::string name) { chooser._timelines.ShortLanding = name; })
        .AddSetter<std::vector<std::string>>(
            "_timelineOverrides",
            [](TimelineChooser& chooser, std::vector<std::string> entries) {
                chooser._timelines.Overrides.clear();
                for (const auto& entry : entries) {
                    chooser._timelines.Overrides.push_back(TimelineAnimationOverride::Parse(entry));
                }
            })
        .Add("_director", &TimelineChooser::_director);
}

void TimelineChooser::OnCreated() {
    FindCombatClock();
}

void TimelineChooser::FindCombatClock() {
    // The battle's registry holds the clock "Combat" whose scale is the battle's speed; elsewhere there is none, and
    // timelines take their plain length.
    _globalClock = ClockRegistry::TryGetCombatClock();
}

Engine::PlayableDirector& TimelineChooser::Director() {
    if (!_director) {
        _director = GetGameObject().GetComponent<Engine::PlayableDirector>();
    }
    if (!_director) {
        auto& director = GetGameObject().AddComponent<Engine::PlayableDirector>();
        director.PlayOnAwake = false;
        _director = director;
    }
    return *_director;
}

TimelineChooser::TimelinePointer TimelineChooser::Find(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    return Engine::AnimationLibrary::Shared().FindTimeline(name);
}

TimelineChooser::TimelinePointer TimelineChooser::AttackTimeline() const {
    return Find(_timelines.Attack);
}

TimelineChooser::TimelinePointer TimelineChooser::PassiveTimeline() const {
    return Find(_timelines.Passive);
}

TimelineChooser::TimelinePointer TimelineChooser::LandingTimeline() const {
    return Find(_timelines.Landing);
}

TimelineChooser::TimelinePointer TimelineChooser::ShortLandingTimeline() const {
    return Find(_timelines.ShortLanding);
}

std::vector<TimelineChooser::TimelinePointer> TimelineChooser::AbilityTimelines() const {
    std::vector<TimelinePointer> found;
    found.reserve(_timelines.Abilities.size());
    for (const auto& name : _timelines.Abilities) {
        found.push_back(Find(name));
    }
    return found;
}

const Engine::NamedClock* TimelineChooser::DirectorClock() {
    const std::string& clockName = Director().ClockName;
    if (clockName.empty()) {
        return _globalClock;
    }
    return GetGameObject().GetWorld().Clocks().Find(clockName);
}

double TimelineChooser::ScaledDuration(const Engine::TimelineAsset& timeline) {
    // The wait follows the clock the director runs on, so that the callback comes when the timeline has played out
    // at any combat speed. A stopped clock would make the wait endless; the battle never stops it, but the plain
    // length is the safer wait if anything does.
    const Engine::NamedClock* clock = DirectorClock();
    if (clock != nullptr && clock->Scale > 0.0) {
        return timeline.Duration() / clock->Scale;
    }
    return timeline.Duration();
}

void TimelineChooser::PlayTimeline(const TimelinePointer& timeline) {
    if (!timeline) {
        return;
    }
    auto& director = Director();
    // In a battle the character's timelines run on the combat clock, as its animator does, unless something (a
    // clock binding) has put the director on a clock already.
    if (_globalClock != nullptr && director.ClockName.empty()) {
        director.ClockName = _globalClock->Name;
    }
    director.Play(timeline);
    director.SetEnabled(true);
}

Commons::Task<> TimelineChooser::PlayTimeline(TimelinePointer timeline, Completed completed) {
    return RunTimeline(Engine::Handle<TimelineChooser>(this), std::move(timeline), std::move(completed));
}

Commons::Task<> TimelineChooser::RunTimeline(Engine::Handle<TimelineChooser> chooser, TimelinePointer timeline,
                                             Completed completed) {
    auto* self = chooser.Get();
    if (self && timeline) {
        self->PlayTimeline(timeline);
        // One wait, fixed when the timeline starts: a change of speed meanwhile does not move the completion.
        auto seconds = static_cast<float>(self->ScaledDuration(*timeline));
        co_await Engine::Seconds(seconds);
        // Routines run before the timelines in a frame: the completion waits for this frame's evaluation, so the
        // timeline's last cues have gone out when the battle goes on.
        co_await Engine::EndOfFrame();
    }
    if (completed) {
        completed();
    }
}

Commons::Task<> TimelineChooser::PlayAbilityTimeline(int abilityIndex, Completed onCompleted) {
    return RunAbility(Engine::Handle<TimelineChooser>(this), abilityIndex, std::move(onCompleted));
}

Commons::Task<> TimelineChooser::RunAbility(Engine::Handle<TimelineChooser> chooser, int abilityIndex,
                                            Completed onCompleted) {
    TimelinePointer timeline;
    std::shared_ptr<TargetViewList> targets;
    if (auto* self = chooser.Get()) {
        targets = self->_abilityTargets;
        if (abilityIndex >= 1 && abilityIndex <= 4) {
            auto slot = static_cast<std::size_t>(abilityIndex - 1);
            if (slot < self->_timelines.Abilities.size()) {
                timeline = Find(self->_timelines.Abilities[slot]);
            }
        } else if (abilityIndex == 5) {
            timeline = self->PassiveTimeline();
        } else {
            timeline = self->AttackTimeline();
        }
    }
    if (auto* self = chooser.Get(); self && timeline) {
        // Waited here rather than in a nested routine, which would resume this one a frame late.
        self->PlayTimeline(timeline);
        co_await Engine::Seconds(static_cast<float>(self->ScaledDuration(*timeline)));
        co_await Engine::EndOfFrame();  // after this frame's evaluation, as above
    }
    if (auto* self = chooser.Get(); self && self->_abilityTargets) {
        targets = self->_abilityTargets;
    }
    if (targets) {
        targets->clear();
    }
    if (onCompleted) {
        onCompleted();
    }
}

void TimelineChooser::PlayLandingAbility(Completed completed, bool isShortVersion) {
    auto picked = isShortVersion ? ShortLandingTimeline() : nullptr;
    if (!picked) {
        picked = LandingTimeline();
    }
    // Not a routine of the chooser: a character destroyed meanwhile still calls completed, and the battle goes on.
    RunTimeline(Engine::Handle<TimelineChooser>(this), std::move(picked), std::move(completed));
}

void TimelineChooser::PlayTimelineAnimationTriggerOverride(std::string_view triggerName) {
    for (const auto& entry : _timelines.Overrides) {
        if (entry.MatchesString(triggerName)) {
            PlayTimeline(Find(entry.Timeline()));
            return;
        }
    }
}

}  // namespace Zentor::Tidereach::Game
