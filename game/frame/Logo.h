#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace GameManager {

/// The logo scene's conductor. When created it runs the bootstrap
/// ("GameObject/Server/ServerManager"), asks for 60 frames per second and starts the logo
/// routine: the scene at build index 1 loads with activation held back; once it is ready,
/// `delayTime` passes, the logo fades in over 1.5 s, and the loaded scene takes over.
class Logo : public engine::Component {
public:
    /// The picture faded in at the end (starts transparent).
    engine::Ref<engine::Image> LogoImage;
    /// Seconds between the next scene being ready and the fade.
    float delayTime = 1.5f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static engine::Routine Run(Logo* self);

    bool m_routineStarted = false;
};

}  // namespace GameManager
