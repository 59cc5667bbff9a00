#pragma once

#include <memory>

#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "game/frame/settings/IniConfig.h"

namespace Common {
class UIAudioControl;
}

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
};

}  // namespace GameManager
