/*
 * Hands a timeline, its track bindings and its keyed references to a PlayableDirector and plays
 * it. On creation TimelinePlayer turns its authored lists into one reference set; if it has no
 * director it adds one and lets TimelineReferenceResolver write the set into it, then plays. A
 * later enabling only plays again. Lookups take the first match, so the order of entries in the
 * set matters.
 */
#include "presentation/timelines/TimelinePlayer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/BuiltinTracks.h"
#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

void TimelineReferenceResolver::ResolveReferences(const TimelineReferences& timelineReferences) {
    auto* director = _director.Get();
    if (!director) {
        return;
    }
    // An empty timeline is handed over too; only the bindings and references are then skipped.
    director->SetTimeline(timelineReferences.Timeline);
    if (!timelineReferences.Timeline) {
        return;
    }
    for (const auto& track : timelineReferences.Timeline->Tracks()) {
        if (track.Asset->TakesBinding()) {
            const auto& bindings = timelineReferences.BindingReference;
            auto found = std::find_if(bindings.begin(), bindings.end(), [&](const TimelineBindingReference& entry) {
                return entry.TrackName == track.Name;
            });
            if (found == bindings.end()) {
                throw Commons::InvalidOperationException("The timeline '" + timelineReferences.Timeline->Name() +
                                                         "' binds its track '" + track.Name +
                                                         "', but the references name no object for it.");
            }
            // An entry with an empty target passes the check above but leaves the director's
            // binding for this track untouched.
            if (auto* target = found->Target.Get()) {
                director->SetBinding(track.Name, target);
            }
        }
        // Only these two kinds of track carry clips whose objects come by key; their subtypes do not count.
        if (track.Type == "PlayableTrack") {
            for (const auto& clip : track.Clips) {
                for (const auto& key : clip.Asset->ExposedReferenceKeys()) {
                    SetExposedReference(timelineReferences, key);
                }
            }
        } else if (track.Type == "ControlTrack") {
            for (const auto& clip : track.Clips) {
                if (const auto* control = clip.AssetAs<Engine::ControlPlayableAsset>()) {
                    SetExposedReference(timelineReferences, control->SourceObject.Key);
                }
            }
        }
    }
}

void TimelineReferenceResolver::SetExposedReference(const TimelineReferences& references,
                                                    const std::string& exposedReferenceKey) {
    auto* director = _director.Get();
    if (!director) {
        return;
    }
    // The search ends at the first entry of the key even when its target is empty: an empty entry
    // before a filled one of the same key means nothing is set. A key with no entry is passed over
    // without an error, unlike a bound track.
    for (const auto& entry : references.ExposedReference) {
        if (entry.PropertyName == exposedReferenceKey) {
            if (auto* target = entry.Target.Get()) {
                director->SetReferenceValue(exposedReferenceKey, target);
            }
            return;
        }
    }
}

void TimelinePlayer::Describe(Engine::Fields<TimelinePlayer>& fields) {
    fields.Add("_timeline", &TimelinePlayer::_timelineName)
        .Add("_director", &TimelinePlayer::_director)
        .Add("_bindingTracks", &TimelinePlayer::_bindingTracks)
        .Add("_bindingTargets", &TimelinePlayer::_bindingTargets)
        .Add("_exposedKeys", &TimelinePlayer::_exposedKeys)
        .Add("_exposedTargets", &TimelinePlayer::_exposedTargets);
}

void TimelinePlayer::ApplyAuthoredReferences() {
    // A timeline already put in through TimelineReference() wins over the authored name.
    if (!_timelineReference.Timeline && !_timelineName.empty()) {
        _timelineReference.Timeline = Engine::AnimationLibrary::Shared().FindTimeline(_timelineName);
    }
    // Entries are appended, so those already in the set come first and win; a second call would
    // add the authored ones again. Three tracks with two targets give the third an empty target,
    // which counts as named but binds nothing; surplus targets are ignored.
    for (std::size_t index = 0; index < _bindingTracks.size(); ++index) {
        auto target = index < _bindingTargets.size() ? _bindingTargets[index] : Engine::Handle<Engine::GameObject>();
        _timelineReference.BindingReference.push_back({_bindingTracks[index], {}, target});
    }
    for (std::size_t index = 0; index < _exposedKeys.size(); ++index) {
        auto target = index < _exposedTargets.size() ? _exposedTargets[index] : Engine::Handle<Engine::GameObject>();
        _timelineReference.ExposedReference.push_back({{}, _exposedKeys[index], target});
    }
}

void TimelinePlayer::OnCreated() {
    ApplyAuthoredReferences();
    // The set is written only into a director made here; an authored one is played with the
    // timeline and bindings it already has.
    if (!_director) {
        auto& director = GetGameObject().AddComponent<Engine::PlayableDirector>();
        director.PlayOnAwake = true;
        _director = director;
        _timelineReferenceResolver = std::make_unique<TimelineReferenceResolver>(director);
        _timelineReferenceResolver->ResolveReferences(_timelineReference);
    }
    Play();
}

void TimelinePlayer::OnEnabled() {
    Play();
}

void TimelinePlayer::Play() {
    if (auto* director = _director.Get()) {
        director->Play();
    }
}

}  // namespace Zentor::Tidereach::Game
