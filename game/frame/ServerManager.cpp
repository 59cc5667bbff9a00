#include "game/frame/ServerManager.h"

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/io/LeftoverTemporaryFiles.h"
#include "engine/platform/Platform.h"
#include "game/frame/FileManager.h"
#include "game/net/AsyncTcpClient.h"
#include "game/net/GameServerAddress.h"

namespace GameManager {
namespace {

// The session starts a moment after the bootstrap; it waits no longer than this for the server.
constexpr int kConnectTimeoutMs = 5000;

void CopyPackagedTable(std::string_view resourcePath, const std::filesystem::path& file) {
    const auto table = engine::Engine::Current().resources().Load<engine::TextAsset>(resourcePath);
    Common::TextFileWriter writer = Common::FileManager::CreatTextFile(file);
    writer.Write(table->text);
    writer.Close();
}

}  // namespace

void ServerManager::Init() {
    const std::filesystem::path data = engine::Platform::PersistentDataPath();
    const std::filesystem::path folder = data / "Config";
    // Writes cut short by a crash or a kill leave their temporary files beside the save and the stores.
    engine::RemoveLeftoverTemporaryFiles(data);
    engine::RemoveLeftoverTemporaryFiles(folder);
    const std::filesystem::path characterInfo = folder / "CharacterInfo.ini";
    const std::filesystem::path department = folder / "Department.ini";
    const std::filesystem::path gameCommonConfig = folder / "GameCommonConfig.ini";

    CopyPackagedTable("Config/CharacterInfo", characterInfo);
    CopyPackagedTable("Config/Department", department);

    // All three open before any is published: a failure leaves the old holders whole.
    auto settings = std::make_shared<Common::IniConfig>(gameCommonConfig);
    auto characters = std::make_shared<Common::IniConfig>(characterInfo);
    auto departments = std::make_shared<Common::IniConfig>(department);
    Config::GameCommonConfig = std::move(settings);
    Config::CharacterInfo = std::move(characters);
    Config::Department = std::move(departments);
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
