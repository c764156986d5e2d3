// tidereach-bench: the project's benchmarks. Each benchmark that computes game values reports a checksum counter, so
// that speed can't be bought with wrong answers.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchEnd.h"

namespace Zentor::Bench {
namespace {

std::vector<std::function<void()>>& Ends() {
    static std::vector<std::function<void()>> ends;
    return ends;
}

}  // namespace

void AtBenchEnd(std::function<void()> end) {
    Ends().push_back(std::move(end));
}

}  // namespace Zentor::Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // Latest first, as static objects would go, but while the engine's own statics are still there.
    auto& ends = Zentor::Bench::Ends();
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        (*end)();
    }
    ends.clear();
    benchmark::Shutdown();
    return 0;
}
