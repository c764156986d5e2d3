// The animation cost of a battle frame: figures whose animators cross-fade between clips on a seven-joint skeleton,
// an ability timeline on each, and a particle system of a few hundred sparks each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/json/Json.h"
#include "foundation/time/Clock.h"

namespace Zentor::Engine {
namespace {

// SwingClip uses these names as the curves' paths and the benchmark creates the child objects from
// the same list, so one name changed here changes both. "Head" is also looked up by name for the
// checksum.
const char* const FigureJoints[] = {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"};

// A one-second looping clip that turns each joint from 0 to `amplitude` at half time and back to
// 0. The first and last keys are equal, so the loop has no jump.
AnimationClipData SwingClip(const std::string& name, float amplitude) {
    AnimationClipData clip;
    clip.Name = name;
    clip.Length = 1.0f;
    clip.Loop = true;
    for (const char* joint : FigureJoints) {
        std::vector<Keyframe> swing = {
            {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, amplitude, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
        // The x and z channels share the swing; y has a single key at 0. The checksum reads z, so
        // the swing has to stay in the third channel.
        clip.Curves.push_back({joint, CurveProperty::Rotation, "", "", {swing, {{0.0f, 0.0f, 0.0f, 0.0f}}, swing}});
    }
    return clip;
}

// Two states, each with one transition, which leads to the other. Neither lists a condition, so
// the figures keep changing clips although the benchmark sets no parameter.
std::shared_ptr<const AnimatorController> FigureController() {
    AnimatorControllerData data;
    data.Name = "Figure";
    data.Clips = {SwingClip("Idle", 10.0f), SwingClip("Run", 40.0f)};
    TransitionData toRun{"Run", {}, true, 0.9f, 0.25f, true, 0.0f, false};
    TransitionData toIdle{"Idle", {}, true, 0.9f, 0.25f, true, 0.0f, false};
    data.Layers = {{"Base",
                    LayerBlending::Override,
                    1.0f,
                    "",
                    {{"Idle", "Idle", 1.0f, "", {toRun}, {}}, {"Run", "Run", 1.0f, "", {toIdle}, {}}},
                    {}}};
    return std::make_shared<const AnimatorController>(data);
}

// Twelve steps of 0.3 s start 0.25 s apart, so neighbours overlap by 0.05 s: the first runs from 0
// to 0.3, the second from 0.25 to 0.55, and the last ends at 3.05. The flag is on for the first
// 0.1 s of each step. The names "Body" and "Flag" must match the director's bindings below.
std::shared_ptr<const TimelineAsset> AbilityTimeline() {
    TimelineData data;
    data.Name = "Ability";
    TimelineTrackData body{"AnimationTrack", "Body", false, {}, {}};
    TimelineTrackData flag{"ActivationTrack", "Flag", false, {}, {}};
    for (int index = 0; index < 12; ++index) {
        TimelineClipData clip;
        clip.Type = "AnimationClip";
        clip.Start = index * 0.25;
        clip.Duration = 0.3;
        clip.Settings = boost::json::object{{"Data", Commons::Json::ToValue(SwingClip("Step", 20.0f))}};
        body.Clips.push_back(clip);
        TimelineClipData show;
        show.Type = "ActivationClip";
        show.Start = index * 0.25;
        show.Duration = 0.1;
        flag.Clips.push_back(show);
    }
    // The tracks are copied here, so the clips have to be added before this line.
    data.Tracks = {body, flag};
    return std::make_shared<const TimelineAsset>(data);
}

void AnimationFrameOfABattle(benchmark::State& state) {
    auto clock = std::make_shared<Commons::VirtualClock>(Commons::Clock::TicksPerSecond);
    Commons::Clock::Install(clock);
    double checksum = 0.0;
    {
        // The world gets a scope of its own so that it is destroyed while the virtual clock is
        // still installed.
        World world;
        auto controller = FigureController();
        auto timeline = AbilityTimeline();
        std::vector<GameObject*> heads;
        std::vector<ParticleSystem*> systems;
        for (int figure = 0; figure < state.range(0); ++figure) {
            auto& root = world.CreateObject("Figure");
            for (const char* joint : FigureJoints) {
                world.CreateObject(joint, &root);
            }
            heads.push_back(root.FindChild("Head"));
            root.AddComponent<Animator>().SetController(controller);
            auto& effect = world.CreateObject("Effect", &root);
            auto& director = effect.AddComponent<PlayableDirector>();
            // Looping keeps the timeline of about three seconds busy however many frames are
            // measured.
            director.WrapMode = DirectorWrapMode::Loop;
            director.SetBinding("Body", &world.CreateObject("Weapon", &effect));
            director.SetBinding("Flag", &world.CreateObject("Flash", &effect));
            director.Play(timeline);
            auto& sparks = effect.AddComponent<ParticleSystem>();
            // A fixed seed for each figure, 1 for the first, makes the sparks differ between
            // figures but repeat from run to run.
            sparks.Seed = static_cast<std::uint32_t>(figure + 1);
            // At 150 sparks a second living 1 to 2 seconds, about 150 x 1.5 = 225 are alive in
            // each system once it has filled.
            sparks.RateOverTime = 150.0f;
            sparks.StartLifetime = {1.0f, 2.0f};
            sparks.Shape = EmitterShape::Sphere;
            systems.push_back(&sparks);
        }
        for (auto _ : state) {
            // The clock and the frame move by the same thirtieth of a second, so the work of a
            // frame does not depend on how fast the machine is.
            clock->Advance(Commons::Clock::TicksPerSecond / 30);
            world.RunFrame(1.0 / 30.0, false);
        }
        // Read inside the scope, since these pointers are into the world.
        for (auto* head : heads) {
            checksum += head->GetTransform().LocalRotation.z;
        }
        for (auto* system : systems) {
            checksum += system->ParticleCount();
        }
    }
    Commons::Clock::Install(nullptr);
    state.counters["checksum"] = checksum;
}
BENCHMARK(AnimationFrameOfABattle)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zentor::Engine
