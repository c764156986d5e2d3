/*
 * Decides by exact type name which clips a grouping track takes, and reads an ability's timing out
 * of a timeline's duration markers. The markers' own playables do nothing: GetTidemarkData reads
 * the clips themselves, so it needs no graph.
 */
#include "presentation/timelines/TrackTypes.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

bool GroupingTrack::AcceptsClip(std::string_view clipType) const {
    return std::find(_accepted.begin(), _accepted.end(), clipType) != _accepted.end();
}

Engine::Playable* TimelineDurationAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    return &graph.Create(TimelineDurationBehaviour{});
}

Engine::Playable* AutoCombatDurationAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    return &graph.Create(AutoCombatDurationBehaviour{});
}

namespace TimelineExtensions {

// In a 5 s timeline, a duration marker from 0.5 s to 3.2 s gives a duration of 3.2, its end and
// not its length; a window at 1 s lasting 0.5 s gives start 1 and length 0.5.
TimelineData GetTidemarkData(const Engine::TimelineAsset* timeline) {
    TimelineData data;
    if (!timeline) {
        return data;
    }
    data.Duration = static_cast<float>(timeline->Duration());
    for (const auto& track : timeline->Tracks()) {
        if (track.Type != "TimelineDurationTrack") {
            continue;
        }
        for (const auto& clip : track.Clips) {
            if (clip.AssetAs<TimelineDurationAsset>()) {
                data.Duration = static_cast<float>(clip.End());
            } else if (const auto* window = clip.AssetAs<AutoCombatDurationAsset>()) {
                data.AutoCombatStart = static_cast<float>(clip.Start);
                data.AutoCombatDuration = static_cast<float>(clip.Duration);
                data.RangedAttack = window->RangedAttack;
                data.Defensive = window->Defensive;
            }
        }
    }
    // No window, or one of no length: automatic combat waits for the whole timeline.
    if (data.AutoCombatDuration <= 0.0f) {
        // This has to follow the loop, because a duration marker may come after the window.
        data.AutoCombatDuration = data.Duration;
    }
    return data;
}

}  // namespace TimelineExtensions

}  // namespace Zentor::Tidereach::Game
