// velkie-server as an operator runs it: a child process on 127.0.0.1.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/server/ServerTestSupport.h"

namespace {

/// Runs the server with the arguments; its standard output is read through a pipe.
class ServerProcess {
public:
    // Forks, sends the child's standard output into the pipe and replaces the child with the
    // server; if that fails the child exits with 127. The strings are taken by value because argv
    // and putenv need writable characters.
    explicit ServerProcess(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // The entries point into the strings of arguments, which stay alive until execv. The
            // list starts with the program's path and must end with a null pointer.
            std::vector<char*> argv{const_cast<char*>(VELKIE_SERVER_EXECUTABLE)};
            for (auto& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            // putenv keeps the pointer instead of copying, which is fine here as the strings
            // outlive the call to execv.
            for (auto& variable : environment) ::putenv(variable.data());
            ::execv(VELKIE_SERVER_EXECUTABLE, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own write end by now; while that stayed open, reading would
        // never reach the end of the output.
        m_out = ::fdopen(out[0], "r");
    }
    // Covers a test that ends before Wait: the child is killed and reaped so none is left running.
    // After Wait the pid may belong to another process, so it must not be signalled again.
    ~ServerProcess() {
        if (m_pid > 0 && !m_waited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out) std::fclose(m_out);
    }
    /// The next line of its standard output ("" at its end).
    std::string Line() {
        // Blocks until a line or the end arrives. A line longer than the buffer comes back in
        // several parts.
        char buffer[4096];
        return std::fgets(buffer, sizeof buffer, m_out) ? std::string(buffer) : "";
    }
    std::string All() {
        // An empty line is read as "\n", so only the end of the output stops the loop.
        std::string text, line;
        while (!(line = Line()).empty()) text += line;
        return text;
    }
    void Signal(int signal) { ::kill(m_pid, signal); }
    int Wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_waited = true;
        // Gives the exit code, or 128 plus the signal number as shells do: a child ended by
        // SIGKILL (9) yields 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t m_pid = -1;
    std::FILE* m_out = nullptr;
    bool m_waited = false;
};

TEST(ServerProcessTest, HelpAndVersion) {
    ServerProcess help({"--help"});
    // The output is read to its end before Wait, so the child can't get stuck on a full pipe.
    EXPECT_NE(help.All().find("--listen HOST:PORT --data-dir DIR"), std::string::npos);
    EXPECT_EQ(help.Wait(), 0);
    ServerProcess version({"--version"});
    // A result of 0 from rfind with start 0 means the text begins with this prefix.
    EXPECT_EQ(version.All().rfind("velkie-server ", 0), 0u);
    EXPECT_EQ(version.Wait(), 0);
    ServerProcess bad({"--bogus"});
    // A wrong command line exits with 2, a bad setting with 1, as the last test shows.
    EXPECT_EQ(bad.Wait(), 2);
}

TEST(ServerProcessTest, RunsInTheForegroundAndStopsCleanlyOnSigterm) {
    // Declared before the process and so destroyed after it: the child is gone before its
    // directory is removed.
    testing_support::TempDir data;
    ServerProcess process(
        {"--listen", "127.0.0.1:0", "--tcp-listen", "127.0.0.1:0", "--data-dir", data.Path().string()},
        {"VELKIE_SERVER_PASSWORD_MEMORY_KIB=8", "VELKIE_SERVER_PASSWORD_ITERATIONS=1",
         "VELKIE_SERVER_UPLOAD_SCRAMBLER_K=7", "VELKIE_SERVER_UPLOAD_SCRAMBLER_P=2"});
    // Port 0 lets the system pick free ports, so this line is the only source of the real numbers.
    // Reading it also waits until the server is ready.
    const std::string ready = process.Line();
    int http = 0, tcp = 0;
    ASSERT_EQ(std::sscanf(ready.c_str(), "velkie-server ready: http %d tcp %d", &http, &tcp), 2) << ready;
    httplib::Client client("127.0.0.1", http);
    const auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    const auto registered =
        client.Post("/Account/Register",
                    "account=proc%40example.org&password=" + server_testing::PasswordDigest("abc123"),
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(registered);
    EXPECT_NE(registered->body.find("success"), std::string::npos);

    process.Signal(SIGTERM);
    // Code 0 means the server handled the signal and left by itself; being killed by SIGTERM (15)
    // would give 143.
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(data / "velkie-server.sqlite3"));
}

TEST(ServerProcessTest, ABadSettingStopsItWithAReason) {
    testing_support::TempDir data;
    // 999 doesn't fit in a byte, so the server has to stop during start-up instead of printing its
    // ready line.
    ServerProcess process({"--listen", "127.0.0.1:0", "--data-dir", data.Path().string()},
                          {"VELKIE_SERVER_UPLOAD_SCRAMBLER_K=999", "VELKIE_SERVER_UPLOAD_SCRAMBLER_P=1"});
    EXPECT_EQ(process.Wait(), 1);
}

}  // namespace
