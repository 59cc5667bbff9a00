#pragma once

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

namespace testing_support {

/// While it lives, no file of this process can grow past `bytes`: a write beyond fails (EFBIG), as it
/// would on a full disk, and files still open, read and rename as before. Unlike taking permissions
/// away, this holds for root too. It binds every thread of the process.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        if (::getrlimit(RLIMIT_FSIZE, &m_previous) != 0) throw std::runtime_error("getrlimit failed");
        // Past the limit the kernel also sends SIGXFSZ, which would end the process.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) throw std::runtime_error("setrlimit failed");
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

}  // namespace testing_support
