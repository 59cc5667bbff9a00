#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// One cell's fruit, on its own object "item" below the board root. The object stays for the
/// whole game; a removal only takes its picture away and a refill gives it a new one.
class FruitItem : public engine::Component {
public:
    int rowIndex = 0;
    int columIndex = 0;
    int fruitType = 0;
    /// The picture (an instance of a fruit template); empty while the fruit is removed.
    engine::Ref<engine::GameObject> fruitSpriteObj;
    engine::Transform* m_selfTransform = nullptr;
    /// The scene's shared sound player "AudioSystem/Audio Source - Back" (none when absent).
    engine::Ref<engine::AudioSource> audioSource;

    /// Shared by every fruit: the swap sound, the removal sounds 1 … 6 (entry 0 stays empty) and
    /// the one that plays at the next removal.
    static inline std::shared_ptr<const engine::AudioClip> Clip_Exchange;
    static inline engine::ProcessStateReset Clip_ExchangeReset{Clip_Exchange};
    static inline std::unique_ptr<std::array<std::shared_ptr<const engine::AudioClip>, 7>> Clip_Xiao;
    static inline engine::ProcessStateReset Clip_XiaoReset{Clip_Xiao};
    static inline int AudioCount = 1;
    static inline engine::ProcessStateReset AudioCountReset{AudioCount};

    /// Gives the fruit a picture of `fruitType` from the template; does nothing (not even
    /// changing the type) while it has one.
    void CreateFruitBg(int type, std::string_view fruitTemplate);
    /// Moves to the cell's centre, by a 0.3 s tween when `animate`, else at once.
    void UpdatePosition(int row, int colum, bool animate);
    void PlayExchangeAudio();
    /// Removes the fruit: the character's picture changes, the next removal sound plays, the
    /// picture goes, and the disappear and score events are sent.
    void DestroyFruitBg();

    /// Whether a window pixel lies on the fruit's collider.
    bool Contains(engine::Vector2 windowPixel) const;

protected:
    void Awake() override;
    void Update() override;

private:
    /// Whether a press began on the fruit this frame: the first touch as it begins, or else a
    /// press of the primary button. A touch is also reported as a mouse press (the interface
    /// needs that), so the mouse counts only in frames in which no touch began.
    bool PressBegan() const;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
