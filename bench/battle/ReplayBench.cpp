// The backend's work for one battle: build the state from the context and replay the logged actions. One item is
// one action; set-up is counted with the actions it serves.
#include <benchmark/benchmark.h>

#include "battle/SampleBattle.h"
#include "battle/abilities/AbilityGraph.h"
#include "battle/engine/CombatReplay.h"

namespace Zentor::Tidereach::Testing {
namespace {

struct RecordedBattles {
    World Sample;
    std::vector<std::pair<int32_t, std::vector<CombatAction>>> Logs;
    int64_t Actions = 0;

    /// `battles` won battles through `rounds` rounds of the sample's waves, in a catalogue that holds `unused`
    /// abilities more than the battles need, every one of them resolved as a battle would.
    RecordedBattles(int32_t rounds, int32_t unused, size_t battles) {
        MakeSampleWorld(Sample, rounds);
        AddUnusedCatalogue(Sample, unused);
        for (const auto& ability : Sample.Abilities->GetByCriteria(Commons::BlueprintCriteria{})) {
            AbilityGraph::For(ability);
        }
        for (int32_t seed = 1; Logs.size() < battles; ++seed) {
            auto manager = Sample.Start(seed);
            AiBattle battle = PlayWithAi(*manager, static_cast<AiBehaviour>(seed % 3), 400 * rounds);
            if (battle.Completed) {
                Actions += static_cast<int64_t>(battle.Result.Actions.size());
                Logs.emplace_back(seed, std::move(battle.Result.Actions));
            }
        }
    }
};

void ReplayRecorded(benchmark::State& benchmarkState, RecordedBattles& recorded) {
    std::vector<uint64_t> digests(recorded.Logs.size());
    int64_t actions = 0;
    size_t next = 0;
    for (auto _ : benchmarkState) {
        const size_t index = next;
        next = (next + 1) % recorded.Logs.size();
        const auto& [seed, log] = recorded.Logs[index];
        auto manager = recorded.Sample.Start(seed);
        CombatReplay::Run(*manager, log);
        digests[index] = Digest(*manager->State());
        actions += static_cast<int64_t>(log.size());
    }
    // Over the distinct battles, so that the figure does not depend on the number of iterations.
    uint64_t checksum = 0;
    for (uint64_t digest : digests) {
        checksum = checksum * 1099511628211ULL + digest;
    }
    benchmarkState.SetItemsProcessed(actions);
    benchmarkState.counters["checksum"] = static_cast<double>(checksum % 1000000007ULL);  // the same in every run
    benchmarkState.counters["actions/battle"] =
        static_cast<double>(recorded.Actions) / static_cast<double>(recorded.Logs.size());
}

void BattleReplay(benchmark::State& benchmarkState) {
    static RecordedBattles recorded(1, 0, 64);
    ReplayRecorded(benchmarkState, recorded);
}
BENCHMARK(BattleReplay)->Name("Battle/Replay")->Unit(benchmark::kMicrosecond);

/// The same kinds of turn in battles twenty times as long, among 20,000 abilities: the cost of an action must not
/// grow with either.
void LongBattleReplay(benchmark::State& benchmarkState) {
    static RecordedBattles recorded(20, 20000, 8);
    ReplayRecorded(benchmarkState, recorded);
}
BENCHMARK(LongBattleReplay)->Name("Battle/Replay/LongBattleLargeCatalogue")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zentor::Tidereach::Testing
