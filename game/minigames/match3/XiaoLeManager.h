#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// The match-3 scene's controller, on "EventSystem": the mode panel's two modes, the play field
/// it makes and (in the timed mode) takes away after 60 s, the character's picture that changes
/// at every removal, and the way back to the lobby.
class XiaoLeManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> GameBoard;
    engine::Ref<engine::RectTransform> GameStarttingBoard;
    static inline bool IsGaming = false;
    static inline engine::ProcessStateReset IsGamingReset{IsGaming};
    engine::Ref<engine::Image> Velkie_Img;
    std::vector<std::shared_ptr<const engine::PictureData>> Velkie_Medium;

    /// Seeds the fruits of the boards this controller makes (replays and tests); none: the app's
    /// random source.
    std::optional<std::uint32_t> boardSeed;

    void StartGame_Infinity();
    void StartGame_Limit();
    void Call_Limit();
    void ChangeVelkie();
    void Button_Click_Close();

    /// Seconds a timed game lasts, counted from the button press.
    static constexpr float kLimitSeconds = 60;

protected:
    void Awake() override;

private:
    /// The mode panel slides away, then the play field comes.
    void SlideOutAndPlay();
    bool m_starting = false;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
