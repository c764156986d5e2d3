// The timelines a character carries and the one director that plays them: the basic attack, the passive, up to four
// abilities, the landing (long and short) and timelines that stand in for animator triggers. Combat waits for each
// ability's completion before the battle goes on, so every play ends with its callback, also when a slot is empty.
#pragma once

#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "foundation/tasks/Task.h"
#include "presentation/timelines/TimelinePlayer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Engine {
struct NamedClock;
}

namespace Zentor::Tidereach::Game {

class TargetView;

/// What an ability aims at. The chooser keeps the list it is given and empties that same list when an ability ends.
using TargetViewList = std::vector<Engine::Handle<TargetView>>;

/// A timeline that plays when the animator trigger of the same name is set. Content writes "TriggerName:Timeline".
class TimelineAnimationOverride {
public:
    TimelineAnimationOverride() = default;
    TimelineAnimationOverride(std::string triggerName, std::string timeline)
        : _triggerName(std::move(triggerName)), _timeLine(std::move(timeline)) {}

    /// FormatException for text without the colon or with an empty trigger name.
    static TimelineAnimationOverride Parse(std::string_view text);

    const std::string& TriggerName() const { return _triggerName; }
    /// The timeline's name in the animation library.
    const std::string& Timeline() const { return _timeLine; }
    /// Exact, case-sensitive comparison.
    bool MatchesString(std::string_view trigger) const { return trigger == _triggerName; }

private:
    std::string _triggerName;
    std::string _timeLine;
};

/// The names, in the animation library, of the timelines a chooser holds; an empty name is an empty slot.
struct CharacterTimelines {
    std::string Attack;
    std::string Passive;
    std::vector<std::string> Abilities;
    std::string Landing;
    std::string ShortLanding;
    std::vector<TimelineAnimationOverride> Overrides;
};

class TimelineChooser : public Engine::Component {
public:
    using Completed = std::function<void()>;
    using TimelinePointer = std::shared_ptr<const Engine::TimelineAsset>;

    /// "_attackTimeline", "_passiveTimeline", "_abilityTimelines", "_landingTimeline", "_shortLandingTimeline" (names
    /// in the animation library), "_timelineOverrides" (a list of "Trigger:Timeline"), "_director".
    static void Describe(Engine::Fields<TimelineChooser>& fields);

    /// The director that plays; added to this object (not playing on awake) when none was given.
    Engine::PlayableDirector& Director();

    /// Plays the timeline of the ability at that position (1 to 4 the abilities, 5 the passive, anything else the
    /// basic attack), waits its duration on the combat clock, empties the target list and calls onCompleted. An empty
    /// ability slot completes at once. The caller starts the routine on its own component; it does not end with the
    /// chooser, so a character destroyed meanwhile still lets the battle go on.
    Commons::Task<> PlayAbilityTimeline(int abilityIndex, Completed onCompleted);
    /// The short landing when asked for and present, else the landing; completed after its duration.
    void PlayLandingAbility(Completed completed, bool isShortVersion);
    /// Plays timeline from its start, cutting off whatever played; no wait, no callback. Null plays nothing. In a
    /// battle the director is put on the combat clock first, unless it follows a clock already.
    void PlayTimeline(const TimelinePointer& timeline);
    /// Plays timeline and waits for its duration (on the combat clock when there is one), then calls completed.
    Commons::Task<> PlayTimeline(TimelinePointer timeline, Completed completed);
    /// Plays the first override for that trigger; nothing when none matches.
    void PlayTimelineAnimationTriggerOverride(std::string_view triggerName);

    void SetTargets(std::shared_ptr<TargetViewList> abilityTargets) { _abilityTargets = std::move(abilityTargets); }
    /// Keeps a list of its own holding these targets.
    void SetTargets(TargetViewList abilityTargets) {
        _abilityTargets = std::make_shared<TargetViewList>(std::move(abilityTargets));
    }
    /// Null until targets are set.
    const std::shared_ptr<TargetViewList>& AbilityTargets() const { return _abilityTargets; }

    /// Replaces the timelines the chooser holds (for code that builds characters itself).
    void SetTimelines(CharacterTimelines timelines) { _timelines = std::move(timelines); }
    /// The names the chooser holds, as written.
    const CharacterTimelines& Timelines() const { return _timelines; }

    /// The timelines of the slots, looked up by name; null for an empty slot or an unknown name.
    TimelinePointer AttackTimeline() const;
    TimelinePointer PassiveTimeline() const;
    TimelinePointer LandingTimeline() const;
    TimelinePointer ShortLandingTimeline() const;
    std::vector<TimelinePointer> AbilityTimelines() const;
    const std::vector<TimelineAnimationOverride>& TimeLineOverrides() const { return _timelines.Overrides; }

    /// Authored reference sets; nothing that plays reads them.
    std::vector<TimelineReferences>& References() { return _timelineReferences; }

    /// Seconds of game time that timeline takes on the director's clock as it runs now: the combat clock in a battle.
    double ScaledDuration(const Engine::TimelineAsset& timeline);

protected:
    void OnCreated() override;

private:
    /// The routine body; takes a handle so that it does not end with the chooser.
    static Commons::Task<> RunAbility(Engine::Handle<TimelineChooser> chooser, int abilityIndex, Completed onCompleted);
    static Commons::Task<> RunTimeline(Engine::Handle<TimelineChooser> chooser, TimelinePointer timeline,
                                       Completed completed);
    /// Where the combat clock is looked up: once, when the chooser is made.
    void FindCombatClock();
    /// The clock the director runs on: its own named clock, else the combat clock; null for plain game time.
    const Engine::NamedClock* DirectorClock();
    static TimelinePointer Find(const std::string& name);

    CharacterTimelines _timelines;
    std::vector<TimelineReferences> _timelineReferences;
    Engine::Handle<Engine::PlayableDirector> _director;
    std::shared_ptr<TargetViewList> _abilityTargets;
    Engine::NamedClock* _globalClock = nullptr;
};

}  // namespace Zentor::Tidereach::Game
