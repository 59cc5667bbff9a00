#pragma once

#include <memory>

#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "game/frame/settings/IniConfig.h"

namespace Common {
class UIAudioControl;
namespace Network {
class AsyncTcpClient;
}
}  // namespace Common

namespace GameManager {

/// The static service locator: what every scene reaches without a reference. Its
/// holders live for the whole process and are replaced wholesale by Init().
class ServerManager {
public:
    struct Config {
        /// The player's settings ("/Config/GameCommonConfig.ini"), kept across runs.
        static inline std::shared_ptr<Common::IniConfig> GameCommonConfig;
        static inline engine::ProcessStateReset GameCommonConfigReset{GameCommonConfig};
        /// The character and department tables, refreshed from the package at every start.
        static inline std::shared_ptr<Common::IniConfig> CharacterInfo;
        static inline engine::ProcessStateReset CharacterInfoReset{CharacterInfo};
        static inline std::shared_ptr<Common::IniConfig> Department;
        static inline engine::ProcessStateReset DepartmentReset{Department};
    };
    struct Network {
        /// The game server's session client: a new, unconnected one at every Init, which closes the
        /// connection of the one it replaces.
        static inline std::shared_ptr<Common::Network::AsyncTcpClient> TcpClient_Game;
        static inline engine::ProcessStateReset TcpClient_GameReset{TcpClient_Game};
    };
    struct Audio {
        /// Registered by the UIAudioControl itself when it is created; reads false
        /// once that control's scene is gone.
        static inline engine::Ref<Common::UIAudioControl> AudioControl;
        static inline engine::ProcessStateReset AudioControlReset{AudioControl};
    };

    /// Removes the temporary files that interrupted writes left in the data folder and its "Config"
    /// folder, writes the two packaged tables into the data folder (unless a file already holds
    /// its table) and (re)opens the three stores. It never fails, so that the player can
    /// always go on: a table that cannot be written is taken from the package in memory; a
    /// store whose file cannot be read, or holds a key twice, is kept aside
    /// ("<name>.corrupt-<UTC time>") and starts empty. The player is told in one message
    /// ("错误"), naming the files and lines, on the first screen that stays.
    static void Init();

    /// Connects Network::TcpClient_Game to the deployment setting "game_server.address" (host:port,
    /// "[::1]:port" for an IPv6 address) in the background; the connection outlives the scene. Does
    /// nothing without the setting or a client. A malformed setting, or one of "game_server.reply_timeout"
    /// (seconds), goes to the debug log as an error.
    static void ConnectGameServer();
};

}  // namespace GameManager
