/*
 * Starts programs with posix_spawnp and makes sure each child is reaped. Start hands back an
 * object that owns the process id, which Wait or Detach takes out exactly once; -1 marks an object
 * that owns nothing. Output instead runs the whole cycle itself: spawn with a pipe, read to the
 * end, then wait for the exit code.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/Errors.h"

namespace engine {
namespace {

// Cleans up the spawn attributes on every path out of Start.
class FileActions {
public:
    FileActions() {
        if (posix_spawn_file_actions_init(&m_actions) != 0)
            throw EngineError("cannot prepare a child process");
    }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
};

// Repeats waitpid when a signal interrupts it, since EINTR says nothing about the child. Any other
// failure returns a negative result with errno set.
int WaitForExit(int pid, int& status) {
    int result;
    do {
        result = ::waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

ChildProcess ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // Two extra slots hold the program name in front and the null pointer that ends the list.
    argv.reserve(arguments.size() + 2);
    // The spawn call wants char* but does not write to the strings. The pointers borrow from the
    // parameters, which outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    FileActions actions;
    if (posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0)
        throw EngineError("cannot prepare the start of " + program);
    pid_t pid = -1;
    // The posix_spawn functions return the error number instead of setting errno.
    const int error = posix_spawnp(&pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
    if (error != 0) throw EngineError("cannot start " + program + ": " + std::strerror(error));
    return ChildProcess(pid);
}

std::optional<std::string> ChildProcess::Output(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                std::size_t mostBytes) {
    int pipeEnds[2];
    // O_CLOEXEC keeps the child from inheriting the original pipe ends; the copy that dup2 makes
    // on its standard output stays open across the exec.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int error = 0;
    {
        FileActions actions;
        if (posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0 ||
            posix_spawn_file_actions_adddup2(actions.Get(), pipeEnds[1], STDOUT_FILENO) != 0) {
            // The value only marks failure, as the caller gets nullopt whatever the cause.
            error = EINVAL;
        } else {
            error = posix_spawnp(&pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
        }
    }
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    // The parent's write end has to be closed by now, or read would never report end of file.
    for (;;) {
        const ssize_t count = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        // With mostBytes 5 and 3 bytes held, room is 2. At room 0 the loop still reads, because a
        // child writing into a full pipe would block and never exit.
        const std::size_t room = mostBytes - std::min(mostBytes, output.size());
        output.append(buffer, std::min(room, static_cast<std::size_t>(count)));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // The child is waited for even when its output is of no use, so it leaves no zombie.
    if (WaitForExit(pid, status) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : m_pid(std::exchange(other.m_pid, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The process owned so far must be given to a collecting thread before its id is
        // overwritten.
        Detach();
        m_pid = std::exchange(other.m_pid, -1);
    }
    return *this;
}

ChildProcess::~ChildProcess() { Detach(); }

int ChildProcess::Wait() {
    if (m_pid < 0)
        throw EngineError("ChildProcess::Wait on a process that was already waited for or detached");
    // The id is given up before waiting, so a second Wait or the destructor cannot wait for a
    // number the system may have reused.
    const int pid = std::exchange(m_pid, -1);
    int status = 0;
    if (WaitForExit(pid, status) < 0)
        throw EngineError("waiting for process " + std::to_string(pid) + " failed: " + std::strerror(errno));
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGKILL (9) gives 137, as shells report it.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

void ChildProcess::Detach() noexcept {
    if (m_pid < 0) return;
    const int pid = std::exchange(m_pid, -1);
    try {
        // The thread captures the id by value because this object may be gone long before the
        // child ends.
        std::thread([pid] {
            int status = 0;
            WaitForExit(pid, status);
        }).detach();
    } catch (...) {
        // Without a thread the child becomes a zombie until the app ends; nothing worse.
    }
}

}  // namespace engine
