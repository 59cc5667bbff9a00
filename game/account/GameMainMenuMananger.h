#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace GameManager {

/// Shows the start screen ("GameObject/Scene/InitGame/StartGame") as a child of its own
/// object 2 s after it is created; the start scene uses it when no game service is
/// configured, so there is no update check to wait for.
class GameMainMenuMananger : public engine::Component {
public:
    /// Seconds before the start screen appears.
    static constexpr float kDelaySeconds = 2;

    /// Its own transform: the parent of the start screen.
    engine::Ref<engine::Transform> ThisCanvas;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static engine::Routine CheckHotUpdate(GameMainMenuMananger* self);

    bool m_shown = false;
};

}  // namespace GameManager
