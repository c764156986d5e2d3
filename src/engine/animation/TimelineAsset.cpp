/*
 * Turns a written timeline record into tracks and clips ready to play, refusing bad data with a
 * FormatException that names the place. The constructor makes a track's asset first, since that
 * decides which clips the track takes, then makes the clips, sorts them and derives their blends
 * from the complete list. WeightAt reads those blends, so a clip has no ramps until SetBlends has
 * run.
 */
#include "engine/animation/TimelineAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/BuiltinTracks.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

GameObject* ExposedReference::Resolve(const PlayableGraph& graph) const {
    return Key.empty() ? nullptr : graph.Resolve(Key);
}

Playable& TrackAsset::CreateMixer(PlayableGraph& graph, GameObject* /*bound*/,
                                  std::span<const TimelineClip> /*clips*/) {
    return graph.CreateEmpty();
}

// The lower of the two ramps wins where they overlap. With Start 2, Duration 4, BlendIn 1 and
// BlendOut 2, time 2.25 gives 0.25 and time 5.5 gives (6 - 5.5) / 2 = 0.25. The clamp covers times
// outside the clip.
float TimelineClip::WeightAt(double time) const {
    double weight = 1.0;
    if (BlendIn > 0.0 && time - Start < BlendIn) {
        weight = (time - Start) / BlendIn;
    }
    if (BlendOut > 0.0 && End() - time < BlendOut) {
        weight = std::min(weight, (End() - time) / BlendOut);
    }
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

TimelineTypes& TimelineTypes::Shared() {
    // Never deleted, so it stays usable while other statics are destroyed.
    static TimelineTypes* types = [] {
        auto* made = new TimelineTypes();
        // Fills the new object directly: calling Shared() from here would re-enter the
        // initialisation of types.
        RegisterBuiltinTimelineTypes(*made);
        return made;
    }();
    return *types;
}

namespace TimelineBuild {

[[noreturn]] void Fail(const TimelineData& timeline, const std::string& place, const std::string& reason) {
    throw Commons::FormatException("The timeline '" + timeline.Name + "'" + place + ": " + reason);
}

TimelineClip MakeClip(const TimelineData& timeline, const std::string& place, const TimelineClipData& data,
                      const TimelineTypes& types) {
    // The negated comparison also refuses NaN, which makes every comparison false.
    if (!(data.Start >= 0.0) || !std::isfinite(data.Start)) {
        Fail(timeline, place, "the start is negative.");
    }
    if (!(data.Duration > 0.0) || !std::isfinite(data.Duration)) {
        Fail(timeline, place, "the duration is not above 0.");
    }
    if (!(data.Speed > 0.0) || !(data.EaseIn >= 0.0) || !(data.EaseOut >= 0.0)) {
        Fail(timeline, place, "the speed is not above 0, or an ease is negative.");
    }
    TimelineClip clip;
    clip.Start = data.Start;
    clip.Duration = data.Duration;
    clip.ClipIn = data.ClipIn;
    clip.Speed = data.Speed;
    // An ease is at most the whole clip: 3 seconds on a 2 second clip becomes 2.
    clip.EaseIn = std::min(data.EaseIn, data.Duration);
    clip.EaseOut = std::min(data.EaseOut, data.Duration);
    clip.Type = data.Type;
    clip.DisplayName = data.Name.empty() ? data.Type : data.Name;
    try {
        clip.Asset = types.Clips.Create(data.Type, data.Settings);
    } catch (const Commons::Exception& error) {
        Fail(timeline, place, error.what());
    }
    for (const auto& keyed : data.Keys) {
        clip.Keys.emplace_back(keyed.Field, AnimationCurve(keyed.Keys));
    }
    return clip;
}

/// Two overlapping clips cross-fade over their overlap, unless an ease is longer.
void SetBlends(std::vector<TimelineClip>& clips) {
    for (auto& clip : clips) {
        clip.BlendIn = clip.EaseIn;
        clip.BlendOut = clip.EaseOut;
        for (const auto& other : clips) {
            if (&other == &clip) {
                continue;
            }
            // Only partial overlaps count: clips at 0 to 4 and 3 to 6 give the first a BlendOut of
            // 1 and the second a BlendIn of 1. A clip lying wholly inside another, or sharing its
            // start or end, adds no blend to either.
            if (other.Start < clip.Start && other.End() > clip.Start && other.End() < clip.End()) {
                clip.BlendIn = std::max(clip.BlendIn, other.End() - clip.Start);
            }
            if (other.Start > clip.Start && other.Start < clip.End() && other.End() > clip.End()) {
                clip.BlendOut = std::max(clip.BlendOut, clip.End() - other.Start);
            }
        }
    }
}

}  // namespace TimelineBuild

TimelineAsset::TimelineAsset(const TimelineData& data, const TimelineTypes& types) : _name(data.Name) {
    double lastEnd = 0.0;
    for (std::size_t trackIndex = 0; trackIndex < data.Tracks.size(); ++trackIndex) {
        const auto& trackData = data.Tracks[trackIndex];
        std::string place = ", track '" + trackData.Name + "'";
        TimelineTrack track;
        track.Type = trackData.Type;
        track.Name = trackData.Name;
        track.Muted = trackData.Muted;
        try {
            track.Asset = types.Tracks.Create(trackData.Type, trackData.Settings);
        } catch (const Commons::Exception& error) {
            TimelineBuild::Fail(data, place, error.what());
        }
        for (std::size_t clipIndex = 0; clipIndex < trackData.Clips.size(); ++clipIndex) {
            // Counts from 0 in written order, as sorting comes later.
            std::string clipPlace = place + ", clip " + std::to_string(clipIndex);
            const auto& clipType = trackData.Clips[clipIndex].Type;
            if (!track.Asset->AcceptsClip(clipType)) {
                TimelineBuild::Fail(
                    data, clipPlace,
                    "a track of type '" + trackData.Type + "' does not take clips of type '" + clipType + "'.");
            }
            track.Clips.push_back(TimelineBuild::MakeClip(data, clipPlace, trackData.Clips[clipIndex], types));
            lastEnd = std::max(lastEnd, track.Clips.back().End());
        }
        // By start, keeping the written order of clips that start together.
        for (std::size_t index = 1; index < track.Clips.size(); ++index) {
            // Insertion sort; the strict comparison stops at equal starts, which keeps their
            // order.
            for (std::size_t place = index; place > 0 && track.Clips[place].Start < track.Clips[place - 1].Start;
                 --place) {
                std::swap(track.Clips[place], track.Clips[place - 1]);
            }
        }
        TimelineBuild::SetBlends(track.Clips);
        _tracks.push_back(std::move(track));
    }
    if (data.Duration && !(*data.Duration >= 0.0)) {
        TimelineBuild::Fail(data, "", "the duration is negative.");
    }
    // A written duration wins even when clips end later. Otherwise the latest end counts, muted
    // tracks included, or 0 without clips.
    _duration = data.Duration.value_or(lastEnd);
}

}  // namespace Zentor::Engine
