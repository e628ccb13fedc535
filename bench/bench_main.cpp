// The one entry point of hexdots_bench; the other bench files only register benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
