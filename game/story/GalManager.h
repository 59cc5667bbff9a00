#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "game/save/Model_PlotSatus.h"
#include "game/story/AudioSystem.h"
#include "game/story/PlotCompletion.h"
#include "game/story/Struct_PlotData.h"

namespace engine {
class AudioSource;
}

namespace ScenesScripts::GalPlot {

class GalController_Text;
class GalController_CharacterImg;
class GalController_Choice;
class GalController_BackImg;
class GalController_StartTitile;

/// The plot player of the plot scene "Gal_Common", on its object "EventSystem". Its state is static
/// so that the plot list can choose the plot and its reward before the scene exists.
///
/// The scene builder sets the controller references before the scene loads; every step of the plot
/// goes through Button_Click_NextPlot.
class GalManager : public engine::Component {
public:
    using Model_PlotSatus = GameManager::Model_PlotSatus;

    /// The plot being played; the plot list sets XE_Reward on it before the scene starts.
    static inline Struct_PlotData PlotData;
    static inline engine::ProcessStateReset PlotDataReset{PlotData};
    /// Every line typed during this run of the app, across plots.
    static inline std::vector<std::string> PlotHistory;
    static inline engine::ProcessStateReset PlotHistoryReset{PlotHistory};
    /// The plot whose end was just recorded for the first time; the lobby takes it to say so.
    static inline std::optional<PlotCompletion> FirstCompletion;
    static inline engine::ProcessStateReset FirstCompletionReset{FirstCompletion};

    engine::Ref<GalController_Text> Gal_Text;
    engine::Ref<GalController_CharacterImg> Gal_CharacterImg;
    engine::Ref<GalController_Choice> Gal_Choice;
    engine::Ref<GalController_BackImg> Gal_BackImg;
    engine::Ref<GalController_StartTitile> Gal_StartTitile;
    /// The tap surface over the stage; inactive until the title card has closed.
    engine::Ref<engine::GameObject> TouchBack;
    AudioSystem Gal_Voice;
    /// Characters on stage, refreshed at every physics step.
    int CharacterNum = 0;

    /// One step of the plot: ends it when the main sequence is used up, else plays the next node
    /// unless a line is typing or choices are open.
    void Button_Click_NextPlot();
    /// Every later line types at the fast speed, for the rest of the run.
    void Button_Click_FastMode();
    /// Drops the next node of the main sequence without playing it.
    void Button_Click_Skip();
    /// Opens the history view.
    void Button_Click_Reply();
    /// Back to the lobby without recording the plot.
    void Button_Click_Close();
    /// The title card has faded out: the first step, the music "Normally" and the tap surface.
    void CloseTitleAnimate_Recall();

    /// Reads the selected script a frame after the scene started.
    static engine::Routine LoadPlot(GalManager* self);
    /// The first character on stage with this stage id, or nullptr.
    Struct_CharacterInfo* GetCharacterObjectByName(std::string_view ID);
    /// The next node of the branch `ID` (loading the branch when none is in progress), or none.
    std::optional<XmlElement> GetBranchByID(std::string_view ID);
    /// Sends "Quit" to the character and takes it off the stage list.
    void DestroyCharacterByID(std::string_view ID);
    /// Takes the character off the stage and destroys its object in the same frame, without a fade.
    void RemoveCharacterAtOnce(std::string_view ID);
    void SendCharMessage(std::string_view CharacterID, std::string_view Message);
    /// Plays a voice file of the persistent folder "/Static/Audio/Plot/" on the player; a missing or
    /// unreadable file plays nothing.
    static engine::Routine PlayAudio(engine::Ref<engine::AudioSource> audioSource, std::string fileName);
    /// Switches the music to the named track of the script; an unknown track leaves it as it is.
    void PlayBackMix(std::string_view name);
    /// Takes the three players from "AudioSystem/Character_Voice", "AudioSystem/BackMix" and
    /// "AudioSystem/TextMix".
    void StartBackAudio();
    /// A new empty plot state that keeps the reward.
    static void ResetPlotData();

    /// The script could not be read whole: its end returns to the lobby without recording.
    bool loadFailed() const { return m_loadFailed; }
    /// The plot has ended and the switch to the lobby has begun.
    bool ended() const { return m_ended; }

    /// The player of the loaded plot scene, or nullptr.
    static GalManager* Find();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void EndPlot();
    /// One step's node: true when the step goes on with the next node at once.
    bool PlayNextNode();
    /// True for a node that goes on at once.
    bool PlayNode(const XmlElement& node);
    void PlaySpeak(const XmlElement& node);
    /// Each returns false when the node could not be played (a missing attribute, no stage).
    bool PlayAddCharacter(const XmlElement& node);
    bool PlayChangeCharacterImg(const XmlElement& node);
    bool PlayChangeBackImg(const XmlElement& node);
    void PlayBlack(const XmlElement& node);
    /// The children of a "Black", played while the screen is black: the old line goes, the scene
    /// changes, characters come and go at once.
    void PlayInTheDark(const std::vector<XmlElement>& nodes);
    void PlayExitGame();
    static engine::Routine WatchBackMix(GalManager* self);

    bool m_loadFailed = false;
    bool m_ended = false;
    bool m_leaving = false;
};

}  // namespace ScenesScripts::GalPlot
