#include "game/frame/ServerManager.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/LeftoverTemporaryFiles.h"
#include "engine/platform/Platform.h"
#include "game/frame/AppAudio.h"
#include "game/frame/DamagedFileCopy.h"
#include "game/frame/FileManager.h"
#include "game/frame/popup/HeldMessages.h"
#include "game/net/AsyncTcpClient.h"
#include "game/net/GameServerAddress.h"

namespace GameManager {
namespace {

namespace fs = std::filesystem;

// The session starts a moment after the bootstrap; it waits no longer than this for the server.
constexpr int kConnectTimeoutMs = 5000;

/// What went wrong while the stores opened, told to the player in one message.
using Problems = std::vector<std::string>;

bool FileHolds(const fs::path& file, std::string_view text) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    try {
        return engine::ReadWholeFile(file) == text;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes a packaged table into the data folder unless the file already holds it, so that an
// unchanged package needs no disk space. Returns the table's text when the file could not be written:
// the store then takes it from memory.
std::optional<std::string> WritePackagedTable(std::string_view resourcePath, const fs::path& file,
                                              Problems& problems) {
    std::string text;
    try {
        text = engine::Engine::Current().resources().Load<engine::TextAsset>(resourcePath)->text;
        if (FileHolds(file, text)) return std::nullopt;
        Common::TextFileWriter writer = Common::FileManager::CreatTextFile(file);
        writer.Write(text);
        writer.Close();
        return std::nullopt;
    } catch (const std::exception& error) {
        problems.push_back(std::string("数据表无法写入：") + error.what());
        return text;
    }
}

std::shared_ptr<Common::IniConfig> StoreFromText(const fs::path& file, std::string_view text,
                                                 Problems& problems) {
    try {
        return std::make_shared<Common::IniConfig>(Common::IniConfig::FromText(file, text));
    } catch (const std::exception& error) {
        problems.push_back(std::string("设置文件无法读取，已改用默认设置：") + error.what());
        return std::make_shared<Common::IniConfig>(Common::IniConfig::FromText(file, ""));
    }
}

// A store whose file cannot be taken (unreadable, a key twice) starts empty, so that the app goes on.
// What the file held is kept aside first, since the store's first change will write over it; the
// reader's message names the file and the line.
std::shared_ptr<Common::IniConfig> OpenStore(const fs::path& file, Problems& problems) {
    try {
        return std::make_shared<Common::IniConfig>(file);
    } catch (const std::exception& error) {
        std::string problem = std::string("设置文件无法读取，已改用默认设置：") + error.what();
        std::error_code existsError;
        if (fs::exists(fs::symlink_status(file, existsError))) {
            try {
                std::optional<std::string> content;
                try {
                    content = engine::ReadWholeFile(file);
                } catch (const engine::EngineError&) {
                }
                const fs::path aside = content ? Common::DamagedFileCopy::Keep(file, *content)
                                               : Common::DamagedFileCopy::MoveAside(file);
                problem += "\n已备份为 " + aside.filename().string();
            } catch (const std::exception& copyError) {
                problem += std::string("\n备份失败：") + copyError.what();
            }
        }
        problems.push_back(std::move(problem));
    }
    return std::make_shared<Common::IniConfig>(Common::IniConfig::FromText(file, ""));
}

}  // namespace

void ServerManager::Init() {
    const fs::path data = engine::Platform::PersistentDataPath();
    const fs::path folder = data / "Config";
    // Writes cut short by a crash or a kill leave their temporary files beside the save and the stores.
    engine::RemoveLeftoverTemporaryFiles(data);
    engine::RemoveLeftoverTemporaryFiles(folder);
    const fs::path characterInfo = folder / "CharacterInfo.ini";
    const fs::path department = folder / "Department.ini";
    const fs::path gameCommonConfig = folder / "GameCommonConfig.ini";

    Problems problems;
    const std::optional<std::string> unwrittenCharacters =
        WritePackagedTable("Config/CharacterInfo", characterInfo, problems);
    const std::optional<std::string> unwrittenDepartments =
        WritePackagedTable("Config/Department", department, problems);

    auto settings = OpenStore(gameCommonConfig, problems);
    auto characters = unwrittenCharacters ? StoreFromText(characterInfo, *unwrittenCharacters, problems)
                                          : OpenStore(characterInfo, problems);
    auto departments = unwrittenDepartments ? StoreFromText(department, *unwrittenDepartments, problems)
                                            : OpenStore(department, problems);
    Config::GameCommonConfig = std::move(settings);
    Config::CharacterInfo = std::move(characters);
    Config::Department = std::move(departments);
    // The player's volumes and window choice from the last run.
    AppAudio::ApplyStoredVolumes();
    if (const auto fullScreen = Config::GameCommonConfig->GetValue("Setting", "FullScreen");
        fullScreen && !fullScreen->empty())
        engine::Platform::SetFullScreen(*fullScreen == "True");

    if (!problems.empty()) {
        std::string text;
        for (const std::string& problem : problems) {
            engine::Debug::LogError(problem);
            if (!text.empty()) text += "\n";
            text += problem;
        }
        // Shown where the player will read it: the start-up runs under the logo, which passes by.
        Common::HeldMessages::PopMessage("错误", std::move(text));
    }
    // The replaced session is closed, or its heartbeat would go on speaking for a sign-in that changed.
    if (Network::TcpClient_Game) Network::TcpClient_Game->Disconnect();
    Network::TcpClient_Game = std::make_shared<Common::Network::AsyncTcpClient>();
    engine::Debug::Log("初始化完毕！");
}

void ServerManager::ConnectGameServer() {
    const std::shared_ptr<Common::Network::AsyncTcpClient> client = Network::TcpClient_Game;
    if (!client) return;
    std::optional<Common::Network::GameServerAddress> address;
    try {
        address = Common::Network::GameServerAddress::FromSettings();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Failed to connect to server: ") + error.what());
        return;
    }
    if (!address) return;
    client->SetReplyTimeout(address->replyTimeoutSeconds);
    // Not bound to a scene object: the session outlives the scene it was started in.
    engine::StartTask(client->ConnectAsync(address->host, address->port, kConnectTimeoutMs));
}

}  // namespace GameManager
