/*
 * Starts a writer process again and again over one data folder, kills each with SIGKILL after a
 * random delay and checks the two files it leaves. The writer reports its progress as text lines
 * on a pipe; Writer feeds them to Reports, and the last report fixes which two generations of a
 * file are accepted. RunOnce hands the generations it found to the next run, so the runs build on
 * each other from the generation 0 written at the start. A failed check raises CheckFailed, which
 * RunCrashCheck turns into a return value of 1.
 */
#include "tests/crash/CrashCheck.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/LeftoverTemporaryFiles.h"
#include "engine/io/TemporaryFileName.h"
#include "game/save/GameDataManager.h"
#include "tests/crash/CrashGenerations.h"

extern char** environ;

namespace crash_check {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kStartTimeout = std::chrono::seconds(60);

class CheckFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the writer said before it died.
struct Reports {
    bool ready = false;
    // RunOnce sets save and store to the starting generations, so they hold even when the writer
    // dies before its first report.
    int save = 0;
    int store = 0;
    int leftoverFiles = 0;
    std::uintmax_t leftoverBytes = 0;
    std::string pending;  // the start of a line not yet ended

    // Reads may cut a line anywhere. After "save 5", a line end and "sa", save is 5 and "sa" waits
    // in pending for the rest; a line that the kill cut short stays there and never counts.
    void Take(std::string_view bytes) {
        pending.append(bytes);
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::istringstream line(pending.substr(0, end));
            std::string word;
            line >> word;
            if (word == "ready") {
                ready = true;
                line >> leftoverFiles >> leftoverBytes;
            } else if (word == "save") {
                line >> save;
            } else if (word == "ini") {
                line >> store;
            } else {
                throw CheckFailed("the writer said something unknown: " + pending.substr(0, end));
            }
        }
    }
};

// The writer, its standard output on a pipe.
class Writer {
public:
    Writer(const fs::path& program, const fs::path& data, int save, int store) {
        int ends[2];
        // O_CLOEXEC closes both ends in the started program, while the copy that dup2 puts on its
        // standard output lacks the flag and stays open.
        if (::pipe2(ends, O_CLOEXEC) != 0) throw CheckFailed(std::string("pipe: ") + std::strerror(errno));
        m_output = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const std::vector<std::string> arguments{program.string(), "--writer", data.string(),
                                                 std::to_string(save), std::to_string(store)};
        // argv points into the strings of arguments, which must therefore live and stay unchanged
        // until posix_spawn returns; the null pointer at the end marks where the list stops.
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int error = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        // The parent's write end must be closed next. While it is open, a read never sees the end
        // of the output, and the loop in Kill would block for good.
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        // posix_spawn returns the error number instead of setting errno. The destructor does not
        // run when a constructor throws, so the read end is closed here.
        if (error != 0) {
            ::close(m_output);
            throw CheckFailed("cannot start " + program.string() + ": " + std::strerror(error));
        }
    }
    ~Writer() {
        // Only a writer not yet reaped is killed here, as when something throws before Kill, so
        // that no child process is left behind.
        if (m_pid > 0) Reap();
        ::close(m_output);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    /// Reads what arrives until `deadline`; false once the output ended (the writer is gone).
    bool ReadUntil(Clock::time_point deadline, Reports& reports) {
        while (true) {
            // The time left is worked out anew each turn, so neither an interrupted wait nor a
            // stream of reports moves the deadline.
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
            if (left.count() <= 0) return true;
            const timespec wait{static_cast<time_t>(left.count() / 1000000000),
                                static_cast<long>(left.count() % 1000000000)};
            pollfd watched{m_output, POLLIN, 0};
            const int ready = ::ppoll(&watched, 1, &wait, nullptr);
            if (ready < 0 && errno != EINTR) throw CheckFailed(std::string("ppoll: ") + std::strerror(errno));
            if (ready > 0 && !ReadSome(reports)) return false;
            // After the start, ready stays true, so without the flag the later wait would return
            // at once instead of lasting its random delay.
            if (reports.ready && m_stopAtReady) return true;
        }
    }
    bool ReadUntilReady(Reports& reports) {
        m_stopAtReady = true;
        const bool open = ReadUntil(Clock::now() + kStartTimeout, reports);
        m_stopAtReady = false;
        return open && reports.ready;
    }

    /// Kills the writer and reads what it wrote before it died. Raises if it had ended on its own.
    void Kill(Reports& reports) {
        // The kill comes before the reading: reports still in the pipe outlive the writer, and
        // once it is dead no more can follow. Reading first would miss a report made just before
        // the kill.
        const int status = Reap();
        while (ReadSome(reports)) {
        }
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            throw CheckFailed("the writer ended by itself (status " + std::to_string(status) + ")");
        }
    }

private:
    // A child that has already exited keeps its pid until waitpid, so the signal cannot hit
    // another process. Clearing m_pid afterwards keeps the destructor from signalling a pid that
    // may by then be reused.
    int Reap() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }
    bool ReadSome(Reports& reports) {
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(m_output, buffer, sizeof buffer)) < 0 && errno == EINTR) {
        }
        if (count <= 0) return false;
        reports.Take(std::string_view(buffer, static_cast<std::size_t>(count)));
        return true;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_stopAtReady = false;
};

// Next covers a write that finished before its report got out: with 7 last reported, the file may
// hold 7 or 8.
enum class Found { Reported, Next };

std::string Beginning(const std::string& text) {
    return text.substr(0, 200) + (text.size() > 200 ? "…" : "");
}

Found CheckSave(const fs::path& data, int reported) {
    const std::string text = engine::ReadWholeFile(SavePath(data));
    GameManager::Model_UserInfo record;
    try {
        record = GameManager::UserInfoFromJson(text);
    } catch (const std::exception& error) {
        throw CheckFailed(std::string("the save file does not parse: ") + error.what() + "\n" +
                          Beginning(text));
    }
    // Parsing alone could pass text that differs from a full write, so the record is written out
    // again and compared byte for byte.
    if (GameManager::ToJson(record) != text) {
        throw CheckFailed("the save file is not exactly what the writer writes\n" + Beginning(text));
    }
    // The stamp is cleared only after that comparison, which needs it; SaveRecordOf leaves it at
    // zero.
    record.DataTime = {};
    if (record == SaveRecordOf(reported)) return Found::Reported;
    if (record == SaveRecordOf(reported + 1)) return Found::Next;
    throw CheckFailed("the save file holds neither generation " + std::to_string(reported) +
                      " nor the next\n" + Beginning(text));
}

Found CheckStore(const fs::path& data, int reported) {
    // The store's reader would create a missing file.
    if (!fs::is_regular_file(StorePath(data))) throw CheckFailed("the settings store is missing");
    Common::IniConfig::Map store;
    try {
        store = Common::IniConfig(StorePath(data)).KeyPairs();
    } catch (const std::exception& error) {
        throw CheckFailed(std::string("the settings store does not parse: ") + error.what());
    }
    if (store == StoreOf(reported)) return Found::Reported;
    if (store == StoreOf(reported + 1)) return Found::Next;
    throw CheckFailed("the settings store holds neither generation " + std::to_string(reported) +
                      " nor the next\n" + Beginning(engine::ReadWholeFile(StorePath(data))));
}

std::vector<fs::path> TemporaryFilesIn(const fs::path& data) {
    std::vector<fs::path> found;
    for (const fs::path& folder : {data, data / "Config"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (engine::IsTemporaryFileName(entry.path().filename().string())) found.push_back(entry.path());
        }
    }
    return found;
}

void WriteFirstGeneration(const fs::path& data) {
    using GameManager::GameDataManager;
    GameDataManager::Path = SavePath(data);
    GameDataManager::GameData = SaveRecordOf(0);
    GameDataManager::SaveDataToFile();
    engine::WriteFileAtomically(StorePath(data), FirstStoreText());
}

// Only the two files, once the leftovers are gone.
void CheckOnlyTheFilesRemain(const fs::path& data) {
    std::vector<std::string> names;
    for (const fs::path& folder : {data, data / "Config"}) {
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(data).string());
    }
    // directory_iterator gives no fixed order. The expected list is in byte order, where capital C
    // comes before g.
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected{"Config", "Config/GameCommonConfig.ini", "gameData.json"};
    if (names != expected) {
        std::string listed;
        for (const std::string& name : names) listed += " " + name;
        throw CheckFailed("after the clean-up the data folder holds:" + listed);
    }
}

struct Tally {
    int kills = 0;
    int killsMidWrite = 0;  // a temporary file was left
    int saveNext = 0;       // the write in progress had finished
    int storeNext = 0;
    int leftoverFiles = 0;  // removed by the next writer's start
    std::uintmax_t leftoverBytes = 0;
    int generations = 0;
    int leftByLastKill = 0;
};

// save and store come in as the generations on disk and change only once every check held, so a
// failure message names those the failed run started from.
void RunOnce(const CrashCheckOptions& options, const fs::path& data, std::mt19937& random, int& save,
             int& store, Tally& tally) {
    Reports reports;
    reports.save = save;
    reports.store = store;
    Writer writer(options.writerProgram, data, save, store);
    if (!writer.ReadUntilReady(reports)) throw CheckFailed("the writer did not start");
    // The start removes what the last kill left, no more, no less.
    if (reports.leftoverFiles != tally.leftByLastKill) {
        throw CheckFailed("the last kill left " + std::to_string(tally.leftByLastKill) +
                          " temporary files and the start removed " + std::to_string(reports.leftoverFiles));
    }
    tally.leftoverFiles += reports.leftoverFiles;
    tally.leftoverBytes += reports.leftoverBytes;

    // The seed fixes the sequence of delays, but not what the writer is doing when one ends.
    std::uniform_int_distribution<int> delay(0, options.maxDelayMicroseconds);
    if (!writer.ReadUntil(Clock::now() + std::chrono::microseconds(delay(random)), reports)) {
        throw CheckFailed("the writer stopped before it was killed");
    }
    // The writer must be dead before the folder is looked at, or the files could still change
    // under the checks.
    writer.Kill(reports);
    ++tally.kills;

    const std::size_t left = TemporaryFilesIn(data).size();
    if (left > 1) throw CheckFailed(std::to_string(left) + " temporary files after one kill");
    tally.killsMidWrite += static_cast<int>(left);
    tally.leftByLastKill = static_cast<int>(left);

    const Found saveFound = CheckSave(data, reports.save);
    const Found storeFound = CheckStore(data, reports.store);
    tally.saveNext += saveFound == Found::Next;
    tally.storeNext += storeFound == Found::Next;
    // With a start at save 3, a last report of 7 and generation 8 in the file, newSave is 8 and 5
    // generations are added.
    const int newSave = reports.save + (saveFound == Found::Next);
    const int newStore = reports.store + (storeFound == Found::Next);
    tally.generations += (newSave - save) + (newStore - store);
    save = newSave;
    store = newStore;
}

}  // namespace

int RunCrashCheck(const CrashCheckOptions& options) {
    // mkdtemp overwrites the six X in place, so pattern is the folder's real path afterwards.
    std::string pattern =
        (options.parentFolder.value_or(fs::temp_directory_path()) / "velkie-crashcheck-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror(("cannot make a folder " + pattern).c_str());
        return 1;
    }
    const fs::path data = pattern;
    std::printf("crash check: %d runs in %s, kills up to %d µs after the writer is ready, seed %u\n",
                options.runs, data.c_str(), options.maxDelayMicroseconds, options.seed);

    std::mt19937 random(options.seed);
    Tally tally;
    int save = 0;
    int store = 0;
    int run = 0;
    try {
        WriteFirstGeneration(data);
        for (; run < options.runs; ++run) RunOnce(options, data, random, save, store, tally);
        // No further writer starts after the last kill, so its leftover is removed and counted
        // here, folder by folder.
        const engine::LeftoverCleanUp last = engine::RemoveLeftoverTemporaryFiles(data);
        const engine::LeftoverCleanUp lastConfig = engine::RemoveLeftoverTemporaryFiles(data / "Config");
        tally.leftoverFiles += last.removedFiles + lastConfig.removedFiles;
        tally.leftoverBytes += last.removedBytes + lastConfig.removedBytes;
        CheckOnlyTheFilesRemain(data);
    } catch (const std::exception& error) {
        std::printf(
            "FAILED at run %d (save generation %d, settings generation %d): %s\nThe files are kept in %s\n",
            run + 1, save, store, error.what(), data.c_str());
        return 1;
    }

    // Reached only when no check threw, which is why the count of corrupt files is fixed text.
    std::printf(
        "%d runs, %d kills, 0 corrupt files. %d generations written; %d kills came in the middle of a write; "
        "after %d kills the save file and after %d the settings store already held the write in progress.\n"
        "The next start removed %d leftover temporary files (%ju bytes); none are left.\n",
        options.runs, tally.kills, tally.generations, tally.killsMidWrite, tally.saveNext, tally.storeNext,
        tally.leftoverFiles, tally.leftoverBytes);
    fs::remove_all(data);
    return 0;
}

}  // namespace crash_check
