/*
 * Reads the CPU time and memory of a set of processes from Linux's /proc and prints the use over a
 * span. UsageOf adds up one snapshot; ReportUsage needs two, taking CPU as their difference but
 * memory from the later one alone. A process that has ended adds nothing.
 */
#include "bench/server/ProcessUsage.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace load {

ProcessUsage UsageOf(const std::vector<int>& pids) {
    ProcessUsage usage;
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    for (const int pid : pids) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The name in parentheses may hold spaces: count the fields after its closing one.
        const auto close = line.rfind(')');
        if (close != std::string::npos) {
            // Skips the parenthesis and the space, so the first field read is number 3, the state.
            std::istringstream fields(line.substr(close + 2));
            std::string field;
            double user = 0, system = 0;
            for (int index = 3; fields >> field; ++index) {
                // Fields 14 and 15 are user and system time in clock ticks: 250 and 50 at 100
                // ticks a second make 3 s.
                if (index == 14) user = std::stod(field);
                if (index == 15) {
                    system = std::stod(field);
                    break;
                }
            }
            usage.cpuSeconds += (user + system) / ticks;
        }
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string entry; std::getline(status, entry);) {
            long value = 0;
            if (std::sscanf(entry.c_str(), "VmRSS: %ld", &value) == 1) usage.rssKiB += value;
            if (std::sscanf(entry.c_str(), "VmHWM: %ld", &value) == 1) usage.peakRssKiB += value;
        }
    }
    return usage;
}

void ReportUsage(const std::string& what, const ProcessUsage& before, const ProcessUsage& after,
                 double seconds) {
    // 6 s of CPU time in 4 s give 1.50 cores, or 150 %.
    const double cores = (after.cpuSeconds - before.cpuSeconds) / seconds;
    std::printf("%-12s CPU %.2f cores (%.0f %%) over %.1f s, memory now %.1f MiB, peak %.1f MiB\n",
                what.c_str(), cores, cores * 100, seconds, after.rssKiB / 1024.0, after.peakRssKiB / 1024.0);
    std::fflush(stdout);
}

}  // namespace load
