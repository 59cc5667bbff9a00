#pragma once

#include <string>
#include <vector>

namespace load {

/// CPU time and memory of running processes, read from /proc.
struct ProcessUsage {
    double cpuSeconds = 0;  ///< user + system, summed
    long rssKiB = 0;        ///< resident now, summed
    long peakRssKiB = 0;    ///< the most resident, summed over the processes
};

ProcessUsage UsageOf(const std::vector<int>& pids);
/// "server CPU 1.23 cores (123 %) over S s, memory now X MiB, peak Y MiB".
void ReportUsage(const std::string& what, const ProcessUsage& before, const ProcessUsage& after,
                 double seconds);

}  // namespace load
