// The common library's hot spots: the stable Guid of a text (every enemy of every wave is named by one), the turn
// order interleaving, and binary snapshots with and without GZip.
#include "foundation/collections/OddEvenSorter.h"
#include "foundation/identity/GuidExtensions.h"
#include "foundation/serialization/BinarySerializer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Zentor::Commons {
namespace CommonBench {

void GuidFromText(benchmark::State& state) {
    std::uint64_t checksum = 0;
    int wave = 0;
    for (auto _ : state) {
        const Guid id = Hash("wave-" + std::to_string(wave) + "-enemy-3");
        // The checksum covers one lap of a thousand waves, so it does not depend on the number of iterations.
        if (wave < 1000) {
            checksum = (checksum * 31) + id.ToByteArray()[0];
        }
        wave = (wave + 1) % 2000;
    }
    state.counters["checksum"] = static_cast<double>(checksum % 1'000'000'007);
}
BENCHMARK(GuidFromText);

void TurnOrderInterleaving(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    OddEvenSorter<int, int> sorter([](const int& kind) { return kind; }, 0, 1);
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        // Enemies first, then players: the most rotations the sorter can meet.
        std::vector<int> order(size);
        for (std::size_t i = 0; i < size; ++i) {
            order[i] = i < size / 2 ? 1 : 0;
        }
        sorter.Sort(order);
        checksum = 0;
        for (std::size_t i = 0; i < size; ++i) {
            checksum = (checksum * 31) + static_cast<std::uint64_t>(order[i]);
        }
    }
    state.counters["checksum"] = static_cast<double>(checksum % 1'000'000'007);
}
BENCHMARK(TurnOrderInterleaving)->Arg(8)->Arg(64);

boost::json::value SnapshotSample() {
    boost::json::array heroes;
    for (int i = 0; i < 200; ++i) {
        heroes.push_back(boost::json::object{{"Id", "hero-" + std::to_string(i)}, {"Level", i % 60}, {"Stars", i % 7}});
    }
    return boost::json::object{{"Heroes", heroes}, {"Gold", 123456789}};
}

template <class Serializer>
void SnapshotRoundTrip(benchmark::State& state) {
    const Serializer serializer;
    const boost::json::value sample = SnapshotSample();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto data = serializer.Serialize(sample);
        bytes = data.size();
        benchmark::DoNotOptimize(serializer.template Deserialize<boost::json::value>(data));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SnapshotRoundTrip<BinarySerializer>);
BENCHMARK(SnapshotRoundTrip<GZipBinarySerializer>);

}  // namespace CommonBench
}  // namespace Zentor::Commons
