#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace load {

/// Latencies of one kind of request, from many threads; printed as one line of figures.
class Latencies {
public:
    void Add(double milliseconds);
    void Fail();
    /// "what  N requests  R /s  p50 .. p99 .. max .. failed F", over `seconds`.
    void Report(const std::string& what, double seconds) const;
    std::size_t Count() const;

private:
    mutable std::mutex m_mutex;
    std::vector<double> m_values;
    int m_failures = 0;
};

}  // namespace load
