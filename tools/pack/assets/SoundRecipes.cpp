/*
 * Turns a YAML bank description into a packed sound bank: recipes become synthesised WAV files,
 * and events become lists of actions in a JSON index stored beside them. PackSoundBank drives the
 * work. It synthesises the sounds first and collects their names, because ReadAction accepts only
 * sounds the bank makes, and it checks references between events last, when all of them are known.
 * Faulty input is thrown as an error tied to the YAML node concerned, so no partial bank is
 * returned.
 */
#include "pack/assets/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/BundleArchive.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WaveFile.h"
#include "foundation/json/Json.h"

namespace Zentor::Tidereach::Pack {

namespace SoundRecipesDetail {

// The fallback serves only for a missing key; a key that is present is read as a number, whatever
// it holds.
double NumberOr(const YamlSource& source, const YAML::Node& map, std::string_view key, double fallback) {
    auto node = source.Optional(map, key);
    return node.IsDefined() ? source.Number(node) : fallback;
}

// Gives one sample from -1 to 1. Phase counts whole cycles, and only its fraction matters: for a
// triangle, 3.25 gives cycle 0.25 and so 0, while 3.5 gives the peak, 1. Any name not matched here
// is treated as noise, so SynthesiseSound checks the wave beforehand. The noise state is advanced
// only for that wave.
double Oscillator(const std::string& wave, double phase, std::uint32_t& noise) {
    double cycle = phase - std::floor(phase);
    if (wave == "sine") {
        return std::sin(2.0 * std::numbers::pi * cycle);
    }
    if (wave == "triangle") {
        return 1.0 - 4.0 * std::abs(cycle - 0.5);
    }
    if (wave == "square") {
        return cycle < 0.5 ? 1.0 : -1.0;
    }
    if (wave == "saw") {
        return 2.0 * cycle - 1.0;
    }
    noise = noise * 1664525U + 1013904223U;
    // The upper 24 bits run from 0 to 2^24 - 1, so dividing by 2^23 and subtracting 1 gives values
    // from -1 up to just below 1.
    return static_cast<double>(noise >> 8) / static_cast<double>(1U << 23) - 1.0;
}

// Returns at least one pitch, which SynthesiseSound relies on when it divides by the count and
// takes the last note. A "notes" list takes precedence over "pitch".
std::vector<double> Pitches(const YamlSource& source, const YAML::Node& recipe) {
    std::vector<double> notes;
    if (auto list = source.Optional(recipe, "notes"); list.IsDefined()) {
        if (!list.IsSequence() || list.size() == 0) {
            throw source.ErrorAt(list, "notes are a list of pitches in Hz");
        }
        for (const auto& note : list) {
            notes.push_back(source.Number(note));
        }
    } else {
        notes.push_back(NumberOr(source, recipe, "pitch", 440.0));
    }
    for (double pitch : notes) {
        // Half the sample rate is the highest frequency that samples can represent. Writing the
        // test as a negated range also turns away NaN, which would pass a plain "too low or too
        // high" test.
        if (!(pitch > 0.0 && pitch < SoundSampleRate / 2.0)) {
            throw source.ErrorAt(recipe,
                                 "a pitch must lie between 0 and " + std::to_string(SoundSampleRate / 2) + " Hz");
        }
    }
    return notes;
}

// Reads one step of an event. The first action key found, in the order tested below, decides the
// type, and the function returns as soon as that action is filled in. Sounds holds the names
// already made for this bank.
Engine::SoundAction ReadAction(const YamlSource& source, const YAML::Node& step,
                               const std::vector<std::string>& sounds) {
    source.CheckKeys(step, {"play", "stop", "pause", "resume", "set_state", "set_switch", "set_parameter", "volume",
                            "loop", "fade_in", "release", "parameter", "fade"});
    // Every sound a play step mentions passes through here, so a misspelt name fails while
    // packing.
    auto known = [&](const YAML::Node& node) {
        std::string sound = source.Text(node);
        if (std::ranges::find(sounds, sound) == sounds.end()) {
            throw source.ErrorAt(node, "the bank makes no sound '" + sound + "'");
        }
        return sound;
    };
    Engine::SoundAction action;
    if (auto play = source.Optional(step, "play"); play.IsDefined()) {
        action.Type = "Play";
        if (play.IsScalar()) {
            action.Sounds.push_back(known(play));
        } else if (play.IsSequence()) {
            for (const auto& sound : play) {
                action.Sounds.push_back(known(sound));
            }
        } else {
            // In the map form a group's current value picks the sound. With "switch" present the
            // choices go to BySwitch; otherwise "state" is required and they go to ByState.
            source.CheckKeys(play, {"switch", "state", "sounds"});
            auto bySwitch = source.Optional(play, "switch");
            action.Group = source.Text(bySwitch.IsDefined() ? bySwitch : source.Require(play, "state"));
            auto& choices = bySwitch.IsDefined() ? action.BySwitch : action.ByState;
            for (const auto& choice : source.Require(play, "sounds")) {
                choices[source.Text(choice.first)] = known(choice.second);
            }
        }
        action.Volume = std::clamp(NumberOr(source, step, "volume", 1.0), 0.0, 1.0);
        action.Loop = source.Optional(step, "loop").IsDefined() && source.Boolean(source.Optional(step, "loop"));
        action.FadeInMilliseconds = static_cast<int>(NumberOr(source, step, "fade_in", 0.0));
        action.ReleaseMilliseconds = static_cast<int>(NumberOr(source, step, "release", 0.0));
        if (auto parameter = source.Optional(step, "parameter"); parameter.IsDefined()) {
            source.CheckKeys(parameter, {"name", "curve"});
            action.Parameter = source.Text(source.Require(parameter, "name"));
            for (const auto& point : source.Require(parameter, "curve")) {
                // For example, [0.5, 0.2] means volume 0.2 when the parameter is 0.5.
                if (!point.IsSequence() || point.size() != 2) {
                    throw source.ErrorAt(point, "a curve point is [value, volume]");
                }
                action.ParameterCurve.push_back({source.Number(point[0]), source.Number(point[1])});
            }
        }
        return action;
    }
    // The target of these actions is an event, not a sound. It isn't checked here because it may
    // be defined further down; PackSoundBank does that once all events are read.
    for (const auto& [key, type] : {std::pair{"stop", "Stop"}, {"pause", "Pause"}, {"resume", "Resume"}}) {
        if (auto target = source.Optional(step, key); target.IsDefined()) {
            action.Type = type;
            action.Target = source.Text(target);
            action.FadeMilliseconds = static_cast<int>(NumberOr(source, step, "fade", 0.0));
            return action;
        }
    }
    for (const auto& [key, type] : {std::pair{"set_state", "SetState"}, {"set_switch", "SetSwitch"}}) {
        if (auto set = source.Optional(step, key); set.IsDefined()) {
            source.CheckKeys(set, {"group", "value"});
            action.Type = type;
            action.Group = source.Text(source.Require(set, "group"));
            action.Value = source.Text(source.Require(set, "value"));
            return action;
        }
    }
    if (auto set = source.Optional(step, "set_parameter"); set.IsDefined()) {
        source.CheckKeys(set, {"name", "value"});
        action.Type = "SetParameter";
        action.Parameter = source.Text(source.Require(set, "name"));
        action.Number = source.Number(source.Require(set, "value"));
        return action;
    }
    // Reached when a step has only accompanying keys, such as "volume" without "play".
    throw source.ErrorAt(step, "a step plays, stops, pauses or resumes, or sets a state, switch or parameter");
}

}  // namespace SoundRecipesDetail

// Produces mono samples in three stages: an oscillator, a low-pass filter with an envelope per
// note, and a final scaling to the requested volume. The "markers" key is allowed here but read by
// PackSoundBank.
std::vector<float> SynthesiseSound(const YamlSource& source, const YAML::Node& recipe) {
    using namespace SoundRecipesDetail;
    source.CheckKeys(recipe,
                     {"wave", "length", "pitch", "to", "notes", "attack", "release", "volume", "lowpass", "markers"});
    std::string wave = source.Text(source.Require(recipe, "wave"));
    if (wave != "sine" && wave != "triangle" && wave != "square" && wave != "saw" && wave != "noise") {
        throw source.ErrorAt(source.Require(recipe, "wave"), "a wave is sine, triangle, square, saw or noise");
    }
    double length = source.Number(source.Require(recipe, "length"));
    if (!(length > 0.0 && length <= 60.0)) {
        throw source.ErrorAt(source.Require(recipe, "length"), "a sound lasts more than 0 and at most 60 seconds");
    }
    auto notes = Pitches(source, recipe);
    // Without "to", a single note glides to itself and so keeps its pitch. With several notes the
    // glide is not used.
    double glideTo = NumberOr(source, recipe, "to", notes.back());
    // Soft edges: no envelope shorter than a few milliseconds, which would click.
    double attack = std::max(0.005, NumberOr(source, recipe, "attack", 0.01));
    double release = std::max(0.01, NumberOr(source, recipe, "release", 0.05));
    double peak = std::clamp(NumberOr(source, recipe, "volume", 0.5), 0.0, 0.9);
    double lowpass = NumberOr(source, recipe, "lowpass", wave == "square" || wave == "saw" ? 4000.0 : 0.0);

    auto count = static_cast<std::size_t>(length * SoundSampleRate);
    std::vector<float> samples(count);
    double noteLength = length / static_cast<double>(notes.size());
    double phase = 0.0;
    double filtered = 0.0;
    // Share of the distance to the raw sample that the filter covers at each step: a lower cutoff
    // gives a smaller share and a duller sound. At 1.0 the filter passes the raw wave through
    // unchanged, which is how a lowpass of 0 turns it off.
    double smoothing = lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * lowpass / SoundSampleRate) : 1.0;
    // A fixed start value makes a noise recipe give the same samples on every run.
    std::uint32_t noise = 0x1234567U;
    for (std::size_t index = 0; index < count; ++index) {
        double time = static_cast<double>(index) / SoundSampleRate;
        // With two notes in one second, each lasts 0.5 s, so time 0.75 falls in note 1, 0.25 s
        // into it. The minimum keeps a quotient rounded up at the very end from indexing past the
        // last note.
        auto note = std::min(notes.size() - 1, static_cast<std::size_t>(time / noteLength));
        double within = time - static_cast<double>(note) * noteLength;
        double pitch = notes.size() > 1 ? notes[note] : notes[0] + (glideTo - notes[0]) * (time / length);
        // Adding up the phase, rather than computing it from time and pitch, keeps the wave
        // continuous when the pitch glides or a new note starts.
        phase += pitch / SoundSampleRate;
        double raw = Oscillator(wave, phase, noise);
        filtered += (raw - filtered) * smoothing;
        // Each note swells in and dies away on its own, so arpeggios don't click between notes.
        double envelope = std::min({1.0, within / attack, (noteLength - within) / release});
        samples[index] = static_cast<float>(filtered * std::max(0.0, envelope));
    }
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Volume therefore sets the loudest sample whatever the wave or filter did: a peak of 0.6 with
    // volume 0.3 gives a scale of 0.5. Silence or an empty sound gets 0 instead of a division by
    // zero.
    float scale = loudest > 0.0f ? static_cast<float>(peak) / loudest : 0.0f;
    for (float& sample : samples) {
        sample *= scale;
    }
    return samples;
}

// Builds the index and the archive entries side by side; each sound's index entry holds the path
// under which its WAV is stored.
PackedBank PackSoundBank(const YamlSource& source, const std::string& name) {
    using namespace SoundRecipesDetail;
    const auto& root = source.Root();
    source.CheckKeys(root, {"downloadable", "sounds", "events"});
    PackedBank bank;
    bank.Name = name;
    if (auto downloadable = source.Optional(root, "downloadable"); downloadable.IsDefined()) {
        bank.Downloadable = source.Boolean(downloadable);
    }
    Engine::SoundBankIndex index;
    index.Name = name;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> names;
    auto sounds = source.Require(root, "sounds");
    if (!sounds.IsMap()) {
        throw source.ErrorAt(sounds, "sounds are a map from name to recipe");
    }
    for (const auto& sound : sounds) {
        std::string soundName = source.Text(sound.first);
        auto samples = SynthesiseSound(source, sound.second);
        // The duration comes from the samples actually made, not from the recipe's length, which
        // may not be a whole number of samples.
        Engine::SoundEntry entry{
            soundName, "sounds/" + soundName + ".wav", static_cast<double>(samples.size()) / SoundSampleRate, {}};
        if (auto markers = source.Optional(sound.second, "markers"); markers.IsDefined()) {
            for (const auto& marker : markers) {
                double at = source.Number(marker.second);
                // The end itself is excluded: a sound of 2 seconds takes markers from 0 up to just
                // below 2.
                if (at < 0.0 || at >= entry.Duration) {
                    throw source.ErrorAt(marker.second, "a marker lies within its sound");
                }
                entry.Markers.push_back({at, source.Text(marker.first)});
            }
        }
        // Must come before the move below, since the path is still read from entry here.
        entries.emplace_back(entry.Entry, Engine::EncodeWave(samples, SoundSampleRate));
        index.Sounds.push_back(std::move(entry));
        names.push_back(soundName);
    }
    if (auto events = source.Optional(root, "events"); events.IsDefined()) {
        for (const auto& event : events) {
            Engine::SoundEventDefinition definition{source.Text(event.first), {}};
            if (!event.second.IsSequence()) {
                throw source.ErrorAt(event.second, "an event is a list of steps");
            }
            for (const auto& step : event.second) {
                definition.Actions.push_back(ReadAction(source, step, names));
            }
            index.Events.push_back(std::move(definition));
        }
    }
    for (const auto& definition : index.Events) {
        for (const auto& action : definition.Actions) {
            // Play and set actions leave Target empty and pass. Checking after all events are read
            // lets an event stop one that is defined later, or itself.
            bool known = action.Target.empty() || std::ranges::any_of(index.Events, [&](const auto& other) {
                             return other.Name == action.Target;
                         });
            if (!known) {
                throw source.ErrorAt(source.Require(source.Require(root, "events"), definition.Name),
                                     "the event '" + definition.Name + "' acts on '" + action.Target +
                                         "', which the bank does not have");
            }
        }
    }
    // The index is serialised only now, when its sounds and events are complete, and goes in ahead
    // of the WAV files as the archive's first entry.
    entries.insert(entries.begin(), {std::string(Engine::SoundBankIndex::EntryName), Commons::Json::Serialize(index)});
    bank.Bytes = Engine::BundleArchive::Write(entries);
    return bank;
}

}  // namespace Zentor::Tidereach::Pack
