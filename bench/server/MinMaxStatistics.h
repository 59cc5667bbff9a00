#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench_server {

/// With --benchmark_repetitions=N, the fastest and the slowest repetition beside the mean and median.
inline void AddMinMax(benchmark::internal::Benchmark* benchmark) {
    benchmark
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace bench_server
