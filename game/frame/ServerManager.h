#pragma once

#include "engine/core/Ref.h"

namespace Common {
class UIAudioControl;
}

namespace GameManager {

/// The static service locator: what every scene reaches without a reference.
/// Its holders live for the whole process.
class ServerManager {
public:
    struct Audio {
        /// Registered by the UIAudioControl itself when it is created; reads false
        /// once that control's scene is gone.
        static inline engine::Ref<Common::UIAudioControl> AudioControl;
    };
};

}  // namespace GameManager
