#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace testing_support {

/// A named pipe, for code that must refuse to read one. Opening a FIFO to read waits for a writer:
/// Release() frees a reader caught in that wait, so a test of a fault fails instead of hanging.
class Fifo {
public:
    explicit Fifo(std::filesystem::path path) : m_path(std::move(path)) {
        if (::mkfifo(m_path.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed for " + m_path.string());
    }
    ~Fifo() { Release(); }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    /// Opens the pipe to write and closes it at once: a reader waiting in open() then reads its end.
    /// Does nothing when no reader waits.
    void Release() const {
        const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace testing_support
