// TryConvertTo on inputs that fail: the ability interpreter probes texts and numbers this way, and a failed probe
// should cost no more than a successful one.
#include "foundation/conversion/ValueConverter.h"

#include <benchmark/benchmark.h>
#include <boost/describe/enum.hpp>

#include <array>
#include <string>

namespace Zentor::Commons {
namespace ConversionBench {

enum class Element { Fire, Water, Earth };
BOOST_DESCRIBE_ENUM(Element, Fire, Water, Earth)

void TryConvertBadTextToInteger(benchmark::State& state) {
    // The four texts fail in different ways: no digits, digits followed by a letter, a number
    // above the int maximum of 2,147,483,647, and nothing at all.
    const std::array<std::string, 4> inputs{"abc", "12x", "99999999999", ""};
    std::size_t failures = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        int result = 0;
        // Counts the rejected texts; when all four are rejected, the counter equals the number of
        // iterations.
        failures += TryConvertTo(inputs[next], result) ? 0U : 1U;
        benchmark::DoNotOptimize(result);
        next = (next + 1) % inputs.size();
    }
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(TryConvertBadTextToInteger);

void TryConvertBadNameToEnumeration(benchmark::State& state) {
    // Element has no enumerator of this name, so the probe has nothing to match.
    const std::string input = "Air";
    for (auto _ : state) {
        Element result = Element::Fire;
        benchmark::DoNotOptimize(TryConvertTo(input, result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(TryConvertBadNameToEnumeration);

void TryConvertOverflowingNarrowing(benchmark::State& state) {
    // Ten billion is a whole number but lies above the int maximum of 2,147,483,647, so the range
    // and not a fraction rules it out.
    const double input = 1e10;
    for (auto _ : state) {
        int result = 0;
        benchmark::DoNotOptimize(TryConvertTo(input, result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(TryConvertOverflowingNarrowing);

// The successful case to hold the failing ones against: five digits that fit an int.
void TryConvertGoodTextToInteger(benchmark::State& state) {
    const std::string input = "12345";
    for (auto _ : state) {
        int result = 0;
        benchmark::DoNotOptimize(TryConvertTo(input, result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(TryConvertGoodTextToInteger);

}  // namespace ConversionBench
}  // namespace Zentor::Commons
