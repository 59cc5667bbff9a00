#pragma once

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

namespace GameManager {

/// Sets the app-wide run settings when its scene starts: 120 frames per second, the
/// screen never dims, the app keeps running in the background.
class GameInit : public engine::Component {
public:
    /// Marks a special store edition (set in the scene).
    bool IsSpecialVer = false;
    /// IsSpecialVer of the last GameInit created, for the whole app.
    static inline bool IsZovra = false;
    static inline engine::ProcessStateReset IsZovraReset{IsZovra};

protected:
    void Awake() override;
};

}  // namespace GameManager
