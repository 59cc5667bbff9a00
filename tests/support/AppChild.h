#pragma once

// The velkie executable as a real child process, its standard input and output on pipes, for tests
// of what only a process does: signals, its exit, its files afterwards.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class AppChild {
public:
    /// Starts `program` with the arguments. Its environment is this process's without any VELKIE_
    /// variable (the test says everything on the command line), with silent sound, plus `extra`
    /// ("NAME=value"). Its standard error goes to `errorFile`.
    AppChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& errorFile, const std::vector<std::string>& extra = {}) {
        // A child that died must fail the test, not end it with SIGPIPE at the next Send.
        ::signal(SIGPIPE, SIG_IGN);
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (error < 0) throw std::runtime_error("cannot open " + errorFile.string());

        std::vector<std::string> words{program.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<std::string> variables{"SDL_AUDIODRIVER=dummy"};
        for (char** variable = environ; *variable; ++variable) {
            if (!std::string_view(*variable).starts_with("VELKIE_") &&
                !std::string_view(*variable).starts_with("SDL_AUDIODRIVER="))
                variables.emplace_back(*variable);
        }
        variables.insert(variables.end(), extra.begin(), extra.end());

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, error, STDERR_FILENO);
        std::vector<char*> argv = Pointers(words);
        std::vector<char*> envp = Pointers(variables);
        const int spawned =
            ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        ::close(error);
        m_input = input[1];
        m_output = output[0];
        if (spawned != 0) {
            m_pid = -1;
            throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(spawned));
        }
    }
    ~AppChild() {
        if (m_input >= 0) ::close(m_input);
        if (m_output >= 0) ::close(m_output);
        // A test that failed half-way leaves no process behind: this one, by its id.
        if (m_pid > 0 && !m_exit) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    AppChild(const AppChild&) = delete;
    AppChild& operator=(const AppChild&) = delete;

    pid_t Id() const { return m_pid; }

    void Send(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(m_input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("cannot write to the app");
    }
    void CloseInput() {
        ::close(m_input);
        m_input = -1;
    }
    /// The next line it printed, waiting at most `seconds` of real time; nullopt at its end or then.
    std::optional<std::string> ReadLine(double seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (const std::size_t end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd wait{m_output, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t count = ::read(m_output, chunk, sizeof chunk);
            if (count <= 0) return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(count));
        }
    }
    /// Sends a driver command and returns its answer ("" when none came).
    std::string Ask(const std::string& command, double seconds = 60) {
        Send(command);
        return ReadLine(seconds).value_or("");
    }
    void Signal(int signal) { ::kill(m_pid, signal); }

    /// Waits at most `seconds` of real time for it to end: its exit code, 128 + the signal that
    /// ended it, or nullopt while it still runs.
    std::optional<int> Wait(double seconds) {
        if (m_exit) return m_exit;
        // A descriptor that becomes readable when the child ends: no polling loop.
        const int ended = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
        if (ended < 0) throw std::runtime_error("pidfd_open failed");
        pollfd wait{ended, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(seconds * 1000));
        ::close(ended);
        if (ready <= 0) return std::nullopt;
        int status = 0;
        if (::waitpid(m_pid, &status, 0) != m_pid) throw std::runtime_error("waitpid failed");
        m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_exit;
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& words) {
        std::vector<char*> pointers;
        for (std::string& word : words) pointers.push_back(word.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
    std::optional<int> m_exit;
};

}  // namespace testing_support
