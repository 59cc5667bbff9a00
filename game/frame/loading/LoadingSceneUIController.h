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
#include "game/frame/loading/ShuffledDeck.h"

namespace GameManager {

/// The loading canvas ("GameObject/UI/LoadingSceneManagerCanvas"): loads a scene with
/// activation held back while it shows an illustration, a trivia line and a bar that follows
/// the scene's work (its resources, then its pictures decoding ahead). It lets the scene in once
/// that work is done and the canvas has shown for kShortestShowSeconds, so the screen reads as
/// a deliberate pause rather than a flash. Illustrations and trivia lines are dealt from
/// shuffled decks: every one shows before any shows again. The canvas lives in the scene it was
/// created in and goes with it.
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

    /// The canvas shows at least this long (unscaled seconds), its bar moving over that time.
    static constexpr double kShortestShowSeconds = 0.6;
    /// Pictures still decoding after this long no longer hold the switch: they finish on the
    /// first draw instead.
    static constexpr double kLongestWaitSeconds = 5;

    /// "<color=#EFD62E>你知道吗：</color>" followed by `str`.
    static std::string FormatRandomStr(std::string_view str);

    /// Starts the held load of the named scene. A name no scene has is reported
    /// (ReportUnknownScene) and the canvas removes itself, so the player stays where they are.
    void Load(std::string_view name);
    /// Scenes are only switched to by name here: a numeric id does nothing.
    void Load(int id);

    /// The loading canvas of the active scene whose switch is under way, or null.
    static LoadingSceneUIController* UnderWay();

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Routine LoadRoutine(LoadingSceneUIController* self, std::string name);
    void ShowRandomIllustration();
    static void FillImgs();

    // Which illustration and trivia line come next, across every canvas of the process.
    static inline ShuffledDeck ImgsDeck;
    static inline engine::ProcessStateReset ImgsDeckReset{ImgsDeck};
    static inline ShuffledDeck RandomStrDeck;
    static inline engine::ProcessStateReset RandomStrDeckReset{RandomStrDeck};

    double m_shownSince = 0;  ///< unscaled time the switch was asked for
    float m_barValue = 0;     ///< never goes back
};

}  // namespace GameManager
