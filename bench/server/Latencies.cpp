/*
 * Gathers request times from many threads under one mutex and prints them as percentiles. Failures
 * are only counted, so they enter neither the rate nor the percentiles. Report copies the values
 * under the lock and sorts the copy after releasing it, so threads still adding don't wait for the
 * sort.
 */
#include "bench/server/Latencies.h"

#include <algorithm>
#include <cstdio>

namespace load {

void Latencies::Add(double milliseconds) {
    std::lock_guard lock(m_mutex);
    m_values.push_back(milliseconds);
}

void Latencies::Fail() {
    std::lock_guard lock(m_mutex);
    ++m_failures;
}

std::size_t Latencies::Count() const {
    std::lock_guard lock(m_mutex);
    return m_values.size();
}

void Latencies::Report(const std::string& what, double seconds) const {
    std::vector<double> values;
    int failures = 0;
    {
        std::lock_guard lock(m_mutex);
        values = m_values;
        failures = m_failures;
    }
    std::sort(values.begin(), values.end());
    // The value at index share × size: of 200 values p99 is number 198, counted from 0. The min
    // keeps a share of 1 inside the vector.
    const auto at = [&](double share) {
        return values.empty()
                   ? 0.0
                   : values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
    };
    std::printf("%-12s %8zu requests %8.1f /s   p50 %7.2f ms   p99 %7.2f ms   max %8.2f ms   failed %d\n",
                what.c_str(), values.size(), values.size() / seconds, at(0.5), at(0.99),
                values.empty() ? 0.0 : values.back(), failures);
    std::fflush(stdout);
}

}  // namespace load
