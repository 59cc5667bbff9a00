#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace GameManager {

/// The loading canvas ("GameObject/UI/LoadingSceneManagerCanvas"): loads a scene with
/// activation held back while it shows a random illustration, a trivia line and the load's
/// progress, and lets the scene in as soon as the load is ready. The canvas lives in the
/// scene it was created in and goes with it.
class LoadingSceneUIController : public engine::Component {
public:
    /// The load started by Load(name); null until then.
    std::shared_ptr<engine::AsyncOperation> sceneLoadingOperation;
    bool isLoading = false;

    /// The illustration; its object carries a Common::BGScaler.
    engine::Ref<engine::Image> LoadingIMG;
    engine::Ref<engine::Text> LoadingTitle;
    /// Used as a progress bar, 0…1.
    engine::Ref<engine::Scrollbar> LoadingProgress;

    /// "Texture2D/illustration/1" … "23", shared by every loading canvas of the process and
    /// filled by the first one that runs. Main thread only.
    static inline std::vector<std::shared_ptr<const engine::PictureData>> Imgs;
    static inline engine::ProcessStateReset ImgsReset{Imgs};
    static constexpr int kIllustrationCount = 23;
    /// The trivia lines, one shown per loading canvas.
    static const std::array<std::string_view, 17> RandomStr;

    /// "<color=#EFD62E>你知道吗：</color>" followed by `str`.
    static std::string FormatRandomStr(std::string_view str);

    /// Starts the held load of the named scene. A name no scene has is reported
    /// (ReportUnknownScene) and the canvas removes itself, so the player stays where they are.
    void Load(std::string_view name);
    /// Scenes are only switched to by name here: a numeric id does nothing.
    void Load(int id);

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Routine LoadRoutine(LoadingSceneUIController* self, std::string name);
    void ShowRandomIllustration();
    static void FillImgs();
};

}  // namespace GameManager
