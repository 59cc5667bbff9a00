#pragma once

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
