/*
 * Checks clip records, turns them into run-time clips, and keeps clips, controllers and timelines
 * in maps by name. A clip is settled in its constructor: curves are checked and built, events
 * sorted, the length fixed. Afterwards it is only read, so many players can share one through a
 * pointer to const. EventsBetween works on time that isn't wrapped, so whoever plays a looping
 * clip passes times that keep growing past its length.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <boost/describe/enum_to_string.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/TimelineAsset.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace AnimationClipChecks {

// The first broken rule throws, so a curve that gets through has a channel count its property can
// use; the pose reads channels by position as x, y, z, w.
void CheckCurve(const AnimationClipData& clip, const PropertyCurveData& curve) {
    auto fail = [&](const std::string& reason) {
        throw Commons::FormatException("The clip '" + clip.Name + "', curve '" + curve.Path + "' " +
                                       boost::describe::enum_to_string(curve.Property, "?") + ": " + reason);
    };
    std::size_t channels = curve.Channels.size();
    switch (curve.Property) {
        case CurveProperty::Position:
        case CurveProperty::Rotation:
        case CurveProperty::Scale:
            if (channels != 3) {
                fail("takes three channels (x, y, z).");
            }
            break;
        case CurveProperty::Active:
        case CurveProperty::Parameter:
            if (channels != 1) {
                fail("takes one channel.");
            }
            if (curve.Property == CurveProperty::Parameter && curve.Name.empty()) {
                fail("names no parameter.");
            }
            break;
        case CurveProperty::Field:
            if (channels < 1 || channels > 4) {
                fail("takes one to four channels.");
            }
            if (curve.Component.empty() || curve.Name.empty()) {
                fail("names no component and field.");
            }
            break;
    }
}

}  // namespace AnimationClipChecks

AnimationClip::AnimationClip(const AnimationClipData& data) : _name(data.Name), _loop(data.Loop) {
    // Written as a negated test so that NaN, which fails every ordered comparison, is refused too.
    if (!(data.Length >= 0.0f)) {
        throw Commons::FormatException("The clip '" + data.Name + "' has a negative length.");
    }
    // Gathers the latest key or event time, which becomes the length when the record gives none.
    float lastTime = 0.0f;
    for (const auto& curveData : data.Curves) {
        AnimationClipChecks::CheckCurve(data, curveData);
        Curve curve{curveData.Path, curveData.Property, curveData.Component, curveData.Name, {}};
        for (const auto& keys : curveData.Channels) {
            curve.Channels.emplace_back(keys);
            for (const auto& key : keys) {
                lastTime = std::max(lastTime, key.Time);
            }
        }
        _curves.push_back(std::move(curve));
    }
    _events = data.Events;
    // By time, keeping the written order of events at one time.
    for (std::size_t index = 1; index < _events.size(); ++index) {
        // An event moves down only past strictly later ones: times 2, 1a, 1b end as 1a, 1b, 2.
        for (std::size_t place = index; place > 0 && _events[place].Time < _events[place - 1].Time; --place) {
            std::swap(_events[place], _events[place - 1]);
        }
    }
    for (const auto& event : _events) {
        lastTime = std::max(lastTime, event.Time);
    }
    // A given length wins even over later keys: length 1 with a last key at 1.5 stays 1. Without
    // length, keys and events the result is 0.
    _length = data.Length > 0.0f ? data.Length : lastTime;
}

// The range leaves out from and takes in to, so adjoining ranges report an event on their border
// once. Going backwards (to below from) gives nothing.
std::vector<AnimationEventData> AnimationClip::EventsBetween(float from, float to, bool fromStart) const {
    std::vector<AnimationEventData> passed;
    if (_events.empty() || to < from) {
        return passed;
    }
    auto due = [&](float at) { return (from < at || (fromStart && from == at)) && at <= to; };
    // A clip of no length comes here even when it loops, because the code below divides by the
    // length. Events written after a set length count as lying at its end.
    if (!_loop || _length <= 0.0f) {
        for (const auto& event : _events) {
            if (due(std::min(event.Time, _length))) {
                passed.push_back(event);
            }
        }
        return passed;
    }
    // With length 2, from 3.5 and to 4.5, passes 1 and 2 are tried: an event at 0.25 falls at
    // 2.25, which is out, and at 4.25, which is in. Pass 3 would start at 6, so the loop ends.
    for (float pass = std::floor(from / _length); pass * _length <= to; pass += 1.0f) {
        for (const auto& event : _events) {
            if (due(pass * _length + event.Time)) {
                passed.push_back(event);
            }
        }
    }
    return passed;
}

AnimationLibrary& AnimationLibrary::Shared() {
    static AnimationLibrary library;
    return library;
}

void AnimationLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        throw Commons::ArgumentNullException("clip");
    }
    // std::move is only a cast here; the pointer is emptied by the assignment itself, after Name()
    // has been read for the key.
    _clips[clip->Name()] = std::move(clip);
}

void AnimationLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) {
        throw Commons::ArgumentNullException("controller");
    }
    _controllers[controller->Name()] = std::move(controller);
}

void AnimationLibrary::Add(std::shared_ptr<const TimelineAsset> timeline) {
    if (!timeline) {
        throw Commons::ArgumentNullException("timeline");
    }
    _timelines[timeline->Name()] = std::move(timeline);
}

namespace AnimationLibraryLookup {

// The maps order by std::less<>, so a string_view is looked up without building a string. The
// caller gets its own share in the asset, which outlives a later replacement or Clear.
template <class Map>
auto Find(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace AnimationLibraryLookup

std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
    return AnimationLibraryLookup::Find(_clips, name);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view name) const {
    return AnimationLibraryLookup::Find(_controllers, name);
}

std::shared_ptr<const TimelineAsset> AnimationLibrary::FindTimeline(std::string_view name) const {
    return AnimationLibraryLookup::Find(_timelines, name);
}

void AnimationLibrary::Clear() {
    _clips.clear();
    _controllers.clear();
    _timelines.clear();
}

}  // namespace Zentor::Engine
