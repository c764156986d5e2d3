// The cost of one frame of a busy screen: many live components, tweens and routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/time/Clock.h"

namespace Zentor::Engine {
namespace {

class Spinner : public Component {
public:
    float Angle = 0.0f;

protected:
    void Update() override { Angle += 1.0f; }
};

Commons::Task<> Pulse(Spinner& spinner) {
    for (;;) {
        co_await Seconds(0.05);
        spinner.Angle += 0.5f;
    }
}

void FrameOfABusyScreen(benchmark::State& state) {
    auto clock = std::make_shared<Commons::VirtualClock>(Commons::Clock::TicksPerSecond);
    Commons::Clock::Install(clock);
    double checksum = 0.0;
    {
        World world;
        auto count = static_cast<int>(state.range(0));
        std::vector<Spinner*> spinners;
        for (int index = 0; index < count; ++index) {
            auto& object = world.CreateObject("Spinner", index % 10 == 0 ? nullptr : &spinners.back()->GetGameObject());
            auto& spinner = object.AddComponent<Spinner>();
            spinners.push_back(&spinner);
            Tweens::Move(object.GetTransform(), glm::vec3(1.0f), 1.0).SetLoops(-1, LoopType::Yoyo);
            spinner.StartRoutine(Pulse(spinner));
        }
        for (auto _ : state) {
            clock->Advance(Commons::Clock::TicksPerSecond / 30);
            world.RunFrame(1.0 / 30.0);
        }
        for (auto* spinner : spinners) {
            checksum += spinner->Angle;
        }
    }
    Commons::Clock::Install(nullptr);
    // Each spinner turns by 1 an update and by 0.5 a pulse (20 a second): about 1.33 a frame at 30 frames a second.
    auto frames = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["checksum"] = frames > 0.0 ? checksum / frames : 0.0;
}
BENCHMARK(FrameOfABusyScreen)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zentor::Engine
