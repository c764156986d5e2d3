// tidereach-bench: the project's benchmarks. Each benchmark that computes game values reports a checksum counter, so
// that speed can't be bought with wrong answers.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
