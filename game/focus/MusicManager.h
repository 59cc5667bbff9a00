#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace ScenesScripts::FocusClock {

class MusicItemControler;

/// The music search popup: searches the music service for the typed song name and lists the
/// songs as buttons, "artist - title", each of which plays its song.
class MusicManager : public engine::Component {
public:
    static constexpr float kCloseSeconds = 0.3f;
    /// What an item reads for a song whose artist list is empty or nameless.
    static constexpr const char* kUnknownArtist = "未知歌手";

    engine::Ref<engine::InputField> InputField_Music;
    engine::Ref<engine::GameObject> Creat_MusicListPosi;
    engine::Ref<engine::GameObject> Object_Popup;
    /// The result item template, found when the component is created.
    std::shared_ptr<const engine::Prefab> MusicItem_List;
    std::vector<engine::Ref<MusicItemControler>> MusicList_List_Showed;

    /// Searches for the typed text (asynchronous; the caller does not wait).
    void Button_Click_Search();
    /// Shrinks the popup away, then removes it.
    void Button_Click_Close();

protected:
    void Awake() override;

private:
    engine::Task<void> Search(std::string keywords);

    bool m_closing = false;
};

}  // namespace ScenesScripts::FocusClock
