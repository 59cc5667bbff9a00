#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A program started directly, never through a shell: each argument reaches it as one
/// argument, whatever characters it holds. Its standard input is /dev/null.
/// A process that is neither waited for nor detached is detached by the destructor, so
/// it never lingers as a zombie.
class ChildProcess {
public:
    /// Starts `program` (looked up in PATH when it has no '/') with the arguments after
    /// its name. Raises EngineError naming the program when it cannot be started.
    static ChildProcess Start(const std::string& program, const std::vector<std::string>& arguments);

    /// Runs `program` to its end and returns what it wrote to standard output (at most
    /// `mostBytes`; the rest is read and dropped), or nothing when it cannot be started or
    /// exits with a code other than 0. Its standard error goes where the app's goes.
    static std::optional<std::string> Output(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             std::size_t mostBytes = 64 * 1024);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Blocks until the program ends; its exit code, or 128 + the signal that ended it.
    /// Raises EngineError when the process was already waited for or detached.
    int Wait();

    /// Lets the program run on; a background thread collects it when it ends.
    void Detach() noexcept;

    int Id() const { return m_pid; }

private:
    explicit ChildProcess(int pid) : m_pid(pid) {}

    int m_pid = -1;
};

}  // namespace engine
