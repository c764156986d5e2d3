// The FixedPoint operators against the bare 128-bit operations they are built on: the clamping and rounding on top
// must stay cheap, since the battle runs half a million actions a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "foundation/math/FixedPoint.h"
#include "foundation/math/MersenneTwister.h"

namespace FixedPointBench {

using Zentor::Commons::FixedPoint;

constexpr std::size_t OperandCount = 4096;

// Battle-sized values: stats and factors between about a thousandth and a million, either sign.
const std::vector<std::int64_t>& Operands() {
    static const std::vector<std::int64_t> operands = [] {
        std::mt19937_64 engine(42);
        std::vector<std::int64_t> values;
        for (std::size_t index = 0; index < OperandCount; ++index) {
            auto magnitude = static_cast<std::int64_t>(engine() >> (10 + engine() % 30));
            values.push_back((engine() & 1) != 0 ? -magnitude - 1 : magnitude + 1);
        }
        return values;
    }();
    return operands;
}

// Every result of a pass folds into the checksum, which is reported so that a wrong fast answer shows.
template <typename Operation>
void Run(benchmark::State& state, Operation operation) {
    const std::vector<std::int64_t>& operands = Operands();
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        std::uint64_t pass = 0;
        // One loop shape for every variant: the compiler would unroll the bare loops only, and the figures would then
        // compare loop overhead rather than the operations.
#pragma clang loop unroll(disable)
        for (std::size_t index = 0; index + 1 < operands.size(); ++index) {
            pass += static_cast<std::uint64_t>(operation(operands[index], operands[index + 1]));
        }
        benchmark::DoNotOptimize(pass);
        checksum = pass;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (operands.size() - 1)));
    state.counters["checksum"] = static_cast<double>(checksum & ((std::uint64_t{1} << 52) - 1));
}

void MultiplyBare(benchmark::State& state) {
    Run(state,
        [](std::int64_t x, std::int64_t y) { return static_cast<std::int64_t>((static_cast<__int128>(x) * y) >> 32); });
}

void Multiply(benchmark::State& state) {
    Run(state, [](std::int64_t x, std::int64_t y) {
        return (FixedPoint::FromRawUnchecked(x) * FixedPoint::FromRawUnchecked(y)).RawValue();
    });
}

void DivideBare(benchmark::State& state) {
    Run(state, [](std::int64_t x, std::int64_t y) {
        return static_cast<std::int64_t>((static_cast<__int128>(x) * (__int128{1} << 32)) / y);
    });
}

void Divide(benchmark::State& state) {
    Run(state, [](std::int64_t x, std::int64_t y) {
        return (FixedPoint::FromRawUnchecked(x) / FixedPoint::FromRawUnchecked(y)).RawValue();
    });
}

void RandomNextInt64(benchmark::State& state) {
    Zentor::Commons::MT64Random random(5489);
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        checksum = checksum * 31 + static_cast<std::uint64_t>(random.NextInt64(0, 1000000));
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["checksum"] = static_cast<double>(checksum & ((std::uint64_t{1} << 52) - 1));
}

BENCHMARK(MultiplyBare)->Name("FixedPoint/MultiplyBare");
BENCHMARK(Multiply)->Name("FixedPoint/Multiply");
BENCHMARK(DivideBare)->Name("FixedPoint/DivideBare");
BENCHMARK(Divide)->Name("FixedPoint/Divide");
BENCHMARK(RandomNextInt64)->Name("Random/MT64NextInt64");

}  // namespace FixedPointBench
