#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "game/frame/popup/PopupManager.h"
#include "game/save/Model_UserInfo.h"

namespace GameManager {

/// The player's current save record, its local save file, and its load from and upload to the game
/// service. All state is static and outlives scenes; used from the main thread only.
///
/// As a component (attached by the bootstrap object) it starts the start-up load when first run. The
/// load is owned by the process, not by the component, so it completes even when the bootstrap's scene
/// is replaced meanwhile. After the first load of the process, it starts the upload routine once, as a
/// process routine (engine::ProcessRoutines).
///
/// When the file is written: every 3 s by the upload routine, and at once when an episode is recorded,
/// a nickname confirmed and the app quits (SaveNow, SaveOnQuit).
///
/// What is never overwritten: the file is written (and uploaded) only after a load that produced a
/// record (LoadSucceeded). A save file that exists but cannot be read as a record is copied aside as
/// "gameData.json.corrupt-<UTC time>" first (one copy per damaged content); the load then goes on as
/// if there were no file, and the record it chooses replaces the damaged file at the next save.
class GameDataManager : public engine::Component {
public:
    using Model_UserInfo = ::GameManager::Model_UserInfo;

    /// The current record; every screen reads and changes this one object in place. A load replaces it
    /// wholesale, so references into it must be fetched again after one.
    static inline Model_UserInfo GameData;
    static inline engine::ProcessStateReset GameDataReset{GameData};
    /// The JSON text of the last save.
    static inline std::string JsonGameData;
    static inline engine::ProcessStateReset JsonGameDataReset{JsonGameData};
    /// The save file; SaveFilePath() until the start-up load sets it.
    static inline std::filesystem::path Path;
    static inline engine::ProcessStateReset PathReset{Path};
    /// Failed uploads since the routine last stopped; a successful upload does not reset it.
    static inline int ErrorTimes = 0;
    static inline engine::ProcessStateReset ErrorTimesReset{ErrorTimes};
    /// Shown while uploads fail, hidden by the next save; none unless a screen provides one.
    static inline std::unique_ptr<Common::PopupManager::ShowLoading> Loading;
    static inline engine::ProcessStateReset LoadingReset{Loading};
    /// True once a load chose a record (from the file, from the service, or a first-time record when
    /// there is nothing to lose); until then the upload routine neither writes nor uploads.
    static inline bool LoadSucceeded = false;
    static inline engine::ProcessStateReset LoadSucceededReset{LoadSucceeded};
    /// Why the last load left the session unsaved (LoadSucceeded false), as the player was told;
    /// empty when the record it chose is saved.
    static inline std::string NotSavedReason;
    static inline engine::ProcessStateReset NotSavedReasonReset{NotSavedReason};
    /// True from a save that failed to the next one that succeeds: the player is told once per streak.
    static inline bool SaveFailing = false;
    static inline engine::ProcessStateReset SaveFailingReset{SaveFailing};

    /// The key ProcessRoutines knows the upload routine by.
    static constexpr std::string_view SynchronizationKey = "GameDataManager.SynchronizationData";

    /// The persistent data folder + "/gameData.json".
    static std::filesystem::path SaveFilePath();

    /// Collapses duplicate plots, stamps DataTime with the current UTC time and replaces the save file
    /// with the record's JSON text. Errors reach the caller; the old file is then left as it was.
    static void SaveDataToFile();

    /// True when the record may be written: a signed-in player ("UserInfo"/"IsLogin") with a record
    /// a load chose (LoadSucceeded).
    static bool MaySave();
    /// Writes the save file now if MaySave(), without waiting on anything else. A failure is not
    /// raised: it goes to the file log, and the player is told once per failure streak. True when
    /// the file was written.
    static bool SaveNow();
    /// The last save of a quitting app: as SaveNow, but a failure goes to the debug log only.
    static bool SaveOnQuit();

    /// One entry per plot id, at the id's first position: the last finished entry for that id if there
    /// is one, otherwise the first entry.
    static void RemoveDuplicatePlots();

    /// True when `text` parses as a JSON object nested no deeper than Common::kMostJsonDepth.
    static bool IsValidJson(std::string_view text);

    /// The start-up load: chooses the current record among the local file, the service's copy (for an
    /// account, when saved later) and a new record. Every failure ends in one error message and never
    /// raises; the record read from the file, if any, is then kept.
    static engine::Task<void> StartLoad();
    /// The reply of "/player/GetUserData" for the stored token, or {"status":"failure"} when the
    /// request could not be made at all. A network failure comes back as its error text.
    static engine::Task<std::string> GetServerData();
    /// The load without a local file; raises "服务器异常" when an account's copy cannot be had.
    static engine::Task<void> NoLocalData();
    /// The upload routine: every 3 s, for a signed-in player, saves the record to the file and, for an
    /// account, uploads it. After the fifth failed upload it stops uploading (the player is told) and
    /// goes on saving the file.
    static engine::Routine SynchronizationData();

    /// The UTF-8 bytes of `str` XORed with the scrambler's K as upper-case hex, then 9 upper-case
    /// characters of MD5(pass) in hex from offset P. K and P come from the deployment settings; raises
    /// UploadScramblerError when they are not configured, so nothing is ever sent unscrambled.
    static std::string Encrypt(std::string_view str, std::string_view pass);
    /// MD5 of the UTF-8 bytes, 32 lower-case hex digits.
    static std::string ComputeMD5Hash(std::string_view input);
    /// Two upper-case hex digits per byte; "" for none.
    static std::string ByteToHex(std::span<const std::uint8_t> bytes);

protected:
    void Start() override;
};

}  // namespace GameManager
