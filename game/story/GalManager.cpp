/*
 * Plays one plot from its script: a coroutine reads the script into the static PlotData queues,
 * and each step then takes one node off the main sequence or the branch in progress and acts it
 * out on the stage, dialogue box and sound players. Nodes such as a background change chain
 * straight into the next, while a spoken line stops the chain until another step is asked for. The
 * static flags of GalController_Text hold steps back while a line types or choices are open. An
 * empty main sequence leads to EndPlot, which records a first completion and goes back to the
 * lobby.
 */
#include "game/story/GalManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/async/EngineTasks.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/ServerManager.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/save/GameDataManager.h"
#include "game/save/RecordLimits.h"
#include "game/story/GalController_BackImg.h"
#include "game/story/GalController_BlackWait.h"
#include "game/story/GalController_CharacterAnimate.h"
#include "game/story/GalController_CharacterImg.h"
#include "game/story/GalController_CharacterMessage.h"
#include "game/story/GalController_Choice.h"
#include "game/story/GalController_StartTitile.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalPictures.h"
#include "game/story/GalPopups.h"
#include "game/story/PlotCatalogue.h"
#include "game/story/PlotIStartterManager.h"
#include "game/story/PlotListManager.h"
#include "game/story/PlotMessages.h"
#include "game/story/PlotScript.h"
#include "game/story/StoryPaths.h"

namespace ScenesScripts::GalPlot {

namespace {

// Interval at which WatchBackMix looks at the music player; it bounds the silence between the end
// of a track and its successor to roughly a tenth of a second.
constexpr double kMusicCheckSeconds = 0.1;

// A table that is not loaded, an absent section and an absent key all give the same empty string,
// so callers can chain lookups without testing each one.
std::string TableValue(const std::shared_ptr<Common::IniConfig>& table, std::string_view section,
                       std::string_view key) {
    if (!table) return "";
    return table->GetValue(section, key).value_or("");
}

std::string CharacterValue(std::string_view section, std::string_view key) {
    return TableValue(GameManager::ServerManager::Config::CharacterInfo, section, key);
}

/// The id of the plot being played: the selection, or the default script.
std::string PlayedPlotId() {
    // LoadPlot makes the same choice when it builds the script path; the two must agree, or a plot
    // would be recorded under another plot's id.
    return PlotIStartterManager::ID.empty() ? std::string(kDefaultPlotId) : PlotIStartterManager::ID;
}

/// A voice file name stays inside the voice folder: no absolute path, no "..".
bool IsSafeVoiceName(std::string_view fileName) {
    if (fileName.empty()) return false;
    const std::filesystem::path path(fileName);
    // The three tests differ by platform: on Windows "C:a.mp3" has a root name without being
    // absolute, and "/a.mp3" has a root directory without being absolute.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Where the backslash is not a separator, "..\a.mp3" would be one single part and pass the
    // loop below, so the character is refused outright on every platform.
    if (fileName.find('\\') != std::string_view::npos) return false;
    for (const auto& part : path) {
        // Whole parts are compared: "a/../b.mp3" is refused, while "a..b.mp3" is an ordinary name
        // and passes.
        if (part == "..") return false;
    }
    return true;
}

/// Required attributes of a node; a missing one is damaged script text.
std::optional<std::string> Required(const XmlElement& node, std::string_view attribute) {
    // Only absence counts as damage. An attribute that is present but empty is returned as it is,
    // and the caller has to cope with it.
    std::optional<std::string> value = node.Attribute(attribute);
    if (!value) {
        ShowDamagedScriptPopup("node \"" + std::string(node.name()) + "\" lacks its attribute \"" +
                               std::string(attribute) + "\"");
    }
    return value;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

GalManager* GalManager::Find() {
    engine::GameObject* object = engine::GameObject::Find("EventSystem");
    return object ? object->GetComponent<GalManager>() : nullptr;
}

// The reset has to come before LoadPlot, which appends to the queues of PlotData: nodes left from
// an earlier plot would otherwise play first. The players are looked up here too, so they are in
// place before the script is read a frame later.
void GalManager::Start() {
    ResetPlotData();
    StartBackAudio();
    StartCoroutine(LoadPlot(this));
}

void GalManager::FixedUpdate() { CharacterNum = static_cast<int>(PlotData.CharacterInfo.size()); }

void GalManager::ResetPlotData() {
    // PlotData is static and outlives the scene, so it is replaced as a whole. The reward is moved
    // out first because the plot list stored it before this scene existed; assigning a fresh state
    // alone would lose it.
    Struct_PlotData fresh;
    fresh.XE_Reward = std::move(PlotData.XE_Reward);
    PlotData = std::move(fresh);
    // A scene left while a line typed or choices were open would otherwise block the next plot for good.
    GalController_Text::IsSpeak = false;
    GalController_Text::IsCanJump = true;
}

void GalManager::StartBackAudio() {
    // A player that is not found stays a null reference and only costs its own sound: PlaySpeak,
    // PlayBackMix and PlayAudio each test theirs before using it.
    const auto player = [](std::string_view path) -> engine::Ref<engine::AudioSource> {
        engine::GameObject* object = engine::GameObject::Find(path);
        if (!object) {
            engine::Debug::LogWarning("Plot: no sound player " + std::string(path));
            return nullptr;
        }
        return object->GetComponent<engine::AudioSource>();
    };
    Gal_Voice.Character_Voice = player("AudioSystem/Character_Voice");
    Gal_Voice.BackMix = player("AudioSystem/BackMix");
    Gal_Voice.TextMix = player("AudioSystem/TextMix");
}

engine::Routine GalManager::LoadPlot(GalManager* self) {
    co_await engine::NextFrame();
    PlotScript script;
    PlotScriptReadEvents events;
    events.titleError = [] { ShowPlotPopup(kTitleErrorTitle, kTitleErrorContent); };
    events.titleCard = [self](const std::string& title, const std::string& picture) {
        if (self->Gal_StartTitile) self->Gal_StartTitile->ShowTitle(title, picture);
        // Until a script sets its own background the stage shows the title picture, not a bare canvas.
        if (self->Gal_BackImg && self->Gal_BackImg->BackImg && !self->Gal_BackImg->BackImg->sprite()) {
            self->Gal_BackImg->SetImage(picture);
        }
    };
    // The script object lives outside the try block so that its contents survive an exception. If
    // nothing at all was read, the main sequence stays empty and the first step goes straight to
    // EndPlot, which sees m_loadFailed and records nothing.
    try {
        const std::string path =
            PlotScriptPath(PlotIStartterManager::ID.empty() ? kDefaultPlotId : PlotIStartterManager::ID);
        const std::shared_ptr<const engine::TextAsset> text =
            engine::Engine::Current().resources().Load<engine::TextAsset>(path);
        engine::Debug::Log("游戏剧本：" + text->text);
        ReadPlotScript(text->text, script, events);
    } catch (const std::exception& error) {
        self->m_loadFailed = true;
        engine::Debug::LogError("Plot: load failed: " + std::string(error.what()));
        ShowPlotPopup(kLoadFailedTitle, error.what());
    }
    // What was read before a failure stays in effect.
    PlotData.Title = std::move(script.Title);
    PlotData.TitleImg = std::move(script.TitleImg);
    PlotData.Synopsis = std::move(script.Synopsis);
    for (XmlElement& branch : script.BranchPlot) PlotData.BranchPlot.push_back(std::move(branch));
    for (XmlElement& node : script.MainPlot) PlotData.MainPlot.push_back(std::move(node));
    for (AudioInfo& track : script.AudioList) self->Gal_Voice.AudioList.push_back(std::move(track));
}

// ---- the step -------------------------------------------------------------------------------

void GalManager::Button_Click_NextPlot() {
    // A node that goes on at once (a background, a character, music) is followed by the next step here,
    // not by a nested call: a long run of them would otherwise exhaust the stack.
    while (PlayNextNode()) {
    }
}

// Returns true only when the node just played lets the next one follow at once;
// Button_Click_NextPlot loops on that. With AddCharacter, ChangeBackImg, Speak in the queue, one
// tap plays all three: the first two return true, Speak returns false and ends the loop.
bool GalManager::PlayNextNode() {
    if (m_ended) return false;
    if (PlotData.MainPlot.empty()) {
        EndPlot();
        return false;
    }
    if (GalController_Text::IsSpeak || !GalController_Text::IsCanJump) return false;

    // For a branch holding A and B, the first step loads both and takes A, leaving B queued and
    // branch mode on. The second step takes B, finds the queue empty and switches branch mode off
    // before B is played.
    if (PlotData.IsBranch) {
        PlotData.NowPlotDataNode = GetBranchByID(PlotData.NowJumpID);
        // With the branch's last node taken, the steps it chains into at once belong to the main
        // sequence: left in branch mode they would start the same branch over, for ever if it only
        // holds nodes that go on at once.
        if (PlotData.NowPlotDataNode && PlotData.BranchPlotInfo.empty()) PlotData.IsBranch = false;
    } else {
        // The leftover branch queue is cleared because GetBranchByID loads a branch only when that
        // queue is empty; stale nodes would be played in place of the next branch jumped to.
        PlotData.NowPlotDataNode = std::move(PlotData.MainPlot.front());
        PlotData.MainPlot.pop_front();
        PlotData.BranchPlotInfo.clear();
    }
    // Choices belong to a single line, so each step drops the old ones and PlaySpeak fills them in
    // again if its node has any.
    PlotData.ChoiceText.clear();

    if (!PlotData.NowPlotDataNode) {
        // A jump to a branch that does not exist or has no nodes: told once, then the main sequence goes on.
        engine::Debug::LogWarning("Plot: no node in branch \"" + PlotData.NowJumpID + "\"");
        ShowPlotPopup(kFatalErrorTitle, kInvalidNodeMessage);
        PlotData.IsBranch = false;
        return false;
    }
    // Played from its own copy, so that nothing the node does can pull it from under itself.
    const XmlElement node = *PlotData.NowPlotDataNode;
    const bool goesOn = PlayNode(node);
    if (PlotData.BranchPlotInfo.empty()) PlotData.IsBranch = false;
    return goesOn;
}

// Dispatches on the node's element name. Adding or redrawing a character and changing background
// or music go on at once when they could be played; the other kinds, unknown ones included, return
// false, and the plot waits for the next step. A new kind that returns true must not need the
// player's attention, since the following node runs in the same call.
bool GalManager::PlayNode(const XmlElement& node) {
    const std::string kind(node.name());
    if (kind == "Speak") {
        PlaySpeak(node);
    } else if (kind == "AddCharacter") {
        return PlayAddCharacter(node);
    } else if (kind == "ChangeCharacterImg") {
        return PlayChangeCharacterImg(node);
    } else if (kind == "DeleteCharacter") {
        if (const auto id = Required(node, "CharacterID")) DestroyCharacterByID(*id);
    } else if (kind == "ChangeBackImg") {
        return PlayChangeBackImg(node);
    } else if (kind == "ChangeBackAudio") {
        PlayBackMix(node.text());
        return true;
    } else if (kind == "SetDialogShow") {
        if (Gal_Text) Gal_Text->SetDialogHide(true);
    } else if (kind == "SetDialogHide") {
        if (Gal_Text) Gal_Text->SetDialogHide(false);
    } else if (kind == "Black") {
        PlayBlack(node);
    } else if (kind == "ExitGame") {
        PlayExitGame();
    } else {
        engine::Debug::LogWarning("Plot: node \"" + kind + "\" does nothing");
    }
    return false;
}

// Both attributes are fetched before anything happens, so a damaged node neither makes a sound nor
// touches the dialogue box. A speaker who is not on stage still speaks, with name and affiliation
// left blank.
void GalManager::PlaySpeak(const XmlElement& node) {
    const auto speakerId = Required(node, "CharacterID");
    if (!speakerId) return;
    const auto line = Required(node, "Content");
    if (!line) return;
    std::string name;
    std::string affiliation;
    if (const Struct_CharacterInfo* speaker = GetCharacterObjectByName(*speakerId)) {
        name = speaker->Name;
        affiliation = speaker->Affiliation;
    } else {
        engine::Debug::LogWarning("Plot: \"" + *speakerId + "\" speaks but is not on stage");
    }
    if (Gal_Voice.TextMix) Gal_Voice.TextMix->Play();

    if (!Gal_Text) {
        engine::Debug::LogError("Plot: the scene has no dialogue box");
        return;
    }
    std::vector<Struct_Choice> choices;
    for (const XmlElement& choice : node.ChildrenNamed("Choice")) {
        // A choice without a JumpID is still offered; it carries an empty id.
        choices.emplace_back(choice.text(), choice.Attribute("JumpID").value_or(""));
    }
    if (node.HasChildren() && choices.empty()) {
        engine::Debug::LogWarning("Plot: \"Speak\" has children but no \"Choice\"; it plays as a plain line");
    }
    if (!choices.empty()) {
        // Locked before the line starts, so that PlayNextNode refuses to step past the question
        // both while it types and while it waits for an answer.
        GalController_Text::IsCanJump = false;
        PlotData.ChoiceText = choices;
        // The callback owns copies of the choice list and of the container reference, because it
        // can run after this method has returned and its locals are gone. The container is tested
        // when the callback runs, not when it is made.
        Gal_Text->StartTextContent(*line, name, affiliation, [container = Gal_Choice, choices] {
            if (!container) return;
            for (const Struct_Choice& choice : choices)
                container->CreatNewChoice(choice.JumpID, choice.Title);
        });
    } else {
        Gal_Text->StartTextContent(*line, name, affiliation);
    }
    if (const auto message = node.Attribute("SendMessage")) SendCharMessage(*speakerId, *message);
    if (const auto voice = node.Attribute("AudioPath")) {
        StartCoroutine(PlayAudio(Gal_Voice.Character_Voice, *voice));
    }
}

// "From" names the character's section in the character table, "CharacterID" the name it goes by
// on this stage; later nodes address it by the latter. Nothing refuses an id already in use: the
// new entry is appended, and lookups keep finding the earlier one.
bool GalManager::PlayAddCharacter(const XmlElement& node) {
    const auto from = Required(node, "From");
    if (!from) return false;
    const auto id = Required(node, "CharacterID");
    if (!id) return false;
    if (!Gal_CharacterImg) {
        engine::Debug::LogError("Plot: the scene has no stage");
        return false;
    }
    Struct_CharacterInfo character;
    character.FromID = *from;
    character.CharacterID = *id;
    character.Name = CharacterValue(*from, "Name");
    // Two lookups in a row: the character's "Department" value is itself the section name in the
    // department table, whose "Name" is the text to show. A gap in either table leaves the
    // affiliation empty.
    character.Affiliation = TableValue(GameManager::ServerManager::Config::Department,
                                       CharacterValue(*from, "Department"), "Name");

    const std::string picturePath = CharacterPicturePath(CharacterValue(*from, "ResourcePath"),
                                                         CharacterValue(*from, "Portrait-Normall"));
    engine::Debug::Log(picturePath);
    engine::GameObject& object = engine::Engine::Current().resources().Instantiate(
        StoryPaths::Character, &Gal_CharacterImg->transform());
    if (auto* image = object.GetComponent<engine::Image>()) {
        // When the picture cannot be loaded, the character still enters, with whatever image the
        // prefab carries.
        if (auto picture = LoadPlotPicture(picturePath)) {
            image->SetSprite(std::move(picture));
            image->SetNativeSize();
        }
    }
    if (const auto entrance = node.Attribute("SendMessage")) {
        if (auto* animate = object.GetComponent<GalController_CharacterAnimate>()) {
            animate->Animate_StartOrOutside = *entrance;
        }
    }
    // The list keeps only a reference that can go stale, not ownership; users fetch the object
    // through TryGet and must handle null.
    character.CharacterObject = &object;
    PlotData.CharacterInfo.push_back(std::move(character));
    return true;
}

// "Img" is a key in the character's own table section, not a path. With Img="Portrait-Normall" the
// character returns to the picture PlayAddCharacter gave it. The section comes from the stored
// FromID, since the stage id need not match a table section.
bool GalManager::PlayChangeCharacterImg(const XmlElement& node) {
    const auto id = Required(node, "CharacterID");
    if (!id) return false;
    const auto key = Required(node, "Img");
    if (!key) return false;
    if (Struct_CharacterInfo* character = GetCharacterObjectByName(*id)) {
        const std::string picturePath = CharacterPicturePath(
            CharacterValue(character->FromID, "ResourcePath"), CharacterValue(character->FromID, *key));
        engine::Debug::Log(picturePath);
        engine::GameObject* object = character->CharacterObject.TryGet();
        engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        // The picture is loaded only if there is an image to put it on; if either is lacking, the
        // old picture stays and the plot goes on.
        if (auto picture = image ? LoadPlotPicture(picturePath) : nullptr) {
            image->SetSprite(std::move(picture));
            image->SetNativeSize();
        }
    } else {
        engine::Debug::LogWarning("Plot: ChangeCharacterImg for \"" + *id + "\", who is not on stage");
    }
    return true;
}

bool GalManager::PlayChangeBackImg(const XmlElement& node) {
    const auto path = Required(node, "Path");
    if (!path) return false;
    if (Gal_BackImg) Gal_BackImg->SetImage(BackPicturePath(*path));
    return true;
}

// Without children the node is a plain fade. With children, their playing is left to the fade's
// onDark callback, so the scene change happens out of sight rather than in this step.
void GalManager::PlayBlack(const XmlElement& node) {
    engine::GameObject& fade = engine::Engine::Current().resources().Instantiate(StoryPaths::WaitCanvas);
    if (!node.HasChildren()) return;
    auto* wait = fade.GetComponent<GalController_BlackWait>();
    if (!wait) {
        engine::Debug::LogError("Plot: the black fade has no controller; what it holds is not played");
        return;
    }
    // The callback runs after this step, when the node passed in no longer exists, so it holds its
    // own copy of the children. The scene may be gone by then as well, hence the guarded reference
    // instead of a bare this.
    wait->onDark = [self = engine::Ref(this), nodes = node.children()] {
        if (self) self->PlayInTheDark(nodes);
    };
}

void GalManager::PlayInTheDark(const std::vector<XmlElement>& nodes) {
    // A black fade that holds nodes is a change of scene: the last line must not stay on the new one.
    if (Gal_Text && Gal_Text->Text_TextContent && Gal_Text->Text_CharacterName) {
        Gal_Text->SetText_Content("");
        Gal_Text->Text_CharacterName->SetText("");
    }
    // Results of the play methods are ignored on purpose of order: the children run one after
    // another in a single call, and one that fails does not hold up the rest.
    for (const XmlElement& node : nodes) {
        if (node.name() == "ChangeBackImg") {
            PlayChangeBackImg(node);
        } else if (node.name() == "ChangeBackAudio") {
            PlayBackMix(node.text());
        } else if (node.name() == "AddCharacter") {
            PlayAddCharacter(node);
        } else if (node.name() == "ChangeCharacterImg") {
            PlayChangeCharacterImg(node);
        } else if (node.name() == "DeleteCharacter") {
            // Nobody sees the fade-out in the dark: the character is gone before the screen brightens.
            if (const auto id = Required(node, "CharacterID")) RemoveCharacterAtOnce(*id);
        } else {
            engine::Debug::LogWarning("Plot: \"" + std::string(node.name()) +
                                      "\" does nothing inside \"Black\"");
        }
    }
}

// Empties the stage and the script but does not end the plot itself: the next step finds the main
// sequence empty and calls EndPlot, so the completion is recorded there as for a plot played
// through. The loop terminates because the front entry's id always matches an entry, and each pass
// erases one.
void GalManager::PlayExitGame() {
    while (!PlotData.CharacterInfo.empty()) DestroyCharacterByID(PlotData.CharacterInfo.front().CharacterID);
    PlotData.MainPlot.clear();
    PlotData.BranchPlot.clear();
    PlotData.IsBranch = false;
}

// Setting m_ended first keeps any further step from recording or rewarding again. A plot whose id
// is already in the record brings no second reward and leaves FirstCompletion untouched.
void GalManager::EndPlot() {
    m_ended = true;
    if (m_loadFailed) {
        engine::Debug::LogWarning("Plot: the script was not read whole; the plot is not recorded");
    } else {
        auto& record = GameManager::GameDataManager::GameData;
        const std::string id = PlayedPlotId();
        bool known = false;
        for (const Model_PlotSatus& entry : record.PlotData) known = known || entry.id == id;
        if (!known) {
            Model_PlotSatus entry;
            entry.id = id;
            entry.isDone = true;
            record.PlotData.push_back(std::move(entry));
            // The title comes from the plot list where it has one, otherwise from the script just
            // played. The love total starts at zero and is summed below.
            PlotCompletion completion{id, PlotListManager::TitleOf(id).value_or(PlotData.Title), 0};
            if (PlotData.XE_Reward) {
                for (const XmlElement& love : PlotData.XE_Reward->ChildrenNamed("love")) {
                    // ReadDecimal refuses exponents, infinities and NaN, and the sum stays within what the
                    // record's reader accepts: a reward never breaks the save record.
                    const float amount = static_cast<float>(ReadDecimal(love.text()));
                    record.LoveLevel = std::clamp(record.LoveLevel + amount, GameManager::kLeastLoveLevel,
                                                  GameManager::kMostLoveLevel);
                    // The unclamped amount is summed: rewards of 2 and 3 are reported as 5 even if
                    // the recorded level stopped at its limit on the way.
                    completion.love += amount;
                    engine::Debug::Log("增加好感度：" + std::to_string(amount));
                    engine::Debug::Log("现行好感度：" + std::to_string(record.LoveLevel));
                }
            }
            FirstCompletion = std::move(completion);
            // At once, not at the next periodic save: the player may close the app right away.
            GameManager::GameDataManager::SaveNow();
        }
    }
    engine::Debug::Log("游戏结束!");
    Button_Click_Close();
}

// ---- controls -------------------------------------------------------------------------------

void GalManager::Button_Click_FastMode() { GalController_Text::IsFastMode = true; }

void GalManager::Button_Click_Skip() {
    if (PlotData.MainPlot.empty()) return;
    // The node is parked in NowPlotDataNode and never played; the next step overwrites it.
    // Dropping the last node leaves the sequence empty, so the next step ends the plot.
    PlotData.NowPlotDataNode = std::move(PlotData.MainPlot.front());
    PlotData.MainPlot.pop_front();
}

void GalManager::Button_Click_Reply() {
    engine::Engine::Current().resources().Instantiate(StoryPaths::ReplyCanvas);
}

void GalManager::Button_Click_Close() {
    // Set even before the check below, so PlayNextNode refuses steps from the first press on,
    // while the loading screen is still coming up.
    m_ended = true;
    // One switch is enough: a second press while the loading screen comes up changes nothing.
    if (m_leaving) return;
    m_leaving = true;
    try {
        // Constructing the object is what asks for the scene switch; the variable is not used
        // afterwards.
        GameManager::LoadingSceneManager<std::string> lobby{std::string(Lobby::LobbyPaths::LobbyScene)};
    } catch (const std::exception& error) {
        engine::Debug::LogError("Plot: cannot return to the lobby: " + std::string(error.what()));
    }
}

void GalManager::CloseTitleAnimate_Recall() {
    Button_Click_NextPlot();
    PlayBackMix(kNormalTrackName);
    // The tap surface wakes last, so a tap cannot ask for a step before the opening one has run.
    if (TouchBack) TouchBack->SetActive(true);
}

// ---- characters -----------------------------------------------------------------------------

Struct_CharacterInfo* GalManager::GetCharacterObjectByName(std::string_view ID) {
    // The result points into the stage list itself, so it must not be kept across anything that
    // adds or removes a character.
    for (Struct_CharacterInfo& character : PlotData.CharacterInfo) {
        if (character.CharacterID == ID) return &character;
    }
    return nullptr;
}

std::optional<XmlElement> GalManager::GetBranchByID(std::string_view ID) {
    // The id matters only when no branch is in progress; until the queue runs out, later calls go
    // on with the loaded branch whatever id they pass.
    if (PlotData.BranchPlotInfo.empty()) {
        for (const XmlElement& branch : PlotData.BranchPlot) {
            // A branch without an ID attribute matches nothing, and of two with the same ID the
            // first one wins.
            if (branch.Attribute("ID") == ID) {
                // Nodes are copied, not moved, so the same branch can be jumped to again later in
                // the plot.
                for (const XmlElement& node : branch.children()) PlotData.BranchPlotInfo.push_back(node);
                break;
            }
        }
    }
    // Reached for an unknown id as well as for a branch without children; PlayNextNode reports
    // both the same way.
    if (PlotData.BranchPlotInfo.empty()) return std::nullopt;
    XmlElement node = std::move(PlotData.BranchPlotInfo.front());
    PlotData.BranchPlotInfo.pop_front();
    return node;
}

void GalManager::DestroyCharacterByID(std::string_view ID) {
    for (auto it = PlotData.CharacterInfo.begin(); it != PlotData.CharacterInfo.end(); ++it) {
        if (it->CharacterID == ID) {
            // The message goes out before the entry is erased, because SendCharMessage finds the
            // character through the list. PlayExitGame passes the entry's own id string, so ID
            // must not be read after the erase.
            SendCharMessage(ID, kQuitMessage);
            PlotData.CharacterInfo.erase(it);
            return;
        }
    }
    engine::Debug::LogWarning("Plot: \"" + std::string(ID) + "\" is not on stage and cannot leave");
}

void GalManager::RemoveCharacterAtOnce(std::string_view ID) {
    for (auto it = PlotData.CharacterInfo.begin(); it != PlotData.CharacterInfo.end(); ++it) {
        if (it->CharacterID == ID) {
            // The object may already have been destroyed by other means; the entry is removed from
            // the list all the same.
            if (engine::GameObject* object = it->CharacterObject.TryGet()) engine::Destroy(*object);
            PlotData.CharacterInfo.erase(it);
            return;
        }
    }
    engine::Debug::LogWarning("Plot: \"" + std::string(ID) + "\" is not on stage and cannot leave");
}

void GalManager::SendCharMessage(std::string_view CharacterID, std::string_view Message) {
    // Three links must hold: an entry on the list, a live object and a message component on it. If
    // any is lacking, the message is dropped with the same warning.
    const Struct_CharacterInfo* character = GetCharacterObjectByName(CharacterID);
    engine::GameObject* object = character ? character->CharacterObject.TryGet() : nullptr;
    auto* handler = object ? object->GetComponent<GalController_CharacterMessage>() : nullptr;
    if (!handler) {
        engine::Debug::LogWarning("Plot: message \"" + std::string(Message) + "\" for \"" +
                                  std::string(CharacterID) + "\", who is not on stage");
        return;
    }
    handler->HandleMessage(Message);
}

// ---- sound ----------------------------------------------------------------------------------

void GalManager::PlayBackMix(std::string_view name) {
    const AudioInfo* track = nullptr;
    for (const AudioInfo& info : Gal_Voice.AudioList) {
        if (info.name == name) {
            track = &info;
            break;
        }
    }
    if (!track) {
        engine::Debug::LogWarning("Plot: no music track \"" + std::string(name) +
                                  "\"; the music stays as it is");
        return;
    }
    if (!Gal_Voice.BackMix) return;
    // The clip is loaded before the player is touched, so a track that cannot be read leaves the
    // current music playing.
    std::shared_ptr<const engine::AudioClip> clip;
    try {
        clip = engine::AudioClip::FromResource(PlotAudioPath(track->path));
    } catch (const std::exception& error) {
        engine::Debug::LogError("Plot music: " + std::string(error.what()));
        return;
    }
    Gal_Voice.BackMix->SetClip(std::move(clip));
    // Looping stays off because WatchBackMix recognises the end of a track by the player falling
    // silent; a looping track would never hand over to the normal one.
    Gal_Voice.BackMix->SetLoop(false);
    Gal_Voice.BackMix->Play();
    StartCoroutine(WatchBackMix(this));
}

engine::Routine GalManager::WatchBackMix(GalManager* self) {
    for (;;) {
        co_await engine::WaitRealtime(kMusicCheckSeconds);
        // The player is tested anew after each wait, since it can vanish while the coroutine
        // sleeps.
        if (!self->Gal_Voice.BackMix) co_return;
        if (!self->Gal_Voice.BackMix->isPlaying()) {
            // PlayBackMix starts a new watcher for the track it begins, so this one ends. The
            // normal track follows itself in the same way and so repeats.
            self->PlayBackMix(kNormalTrackName);
            co_return;
        }
    }
}

// Both parameters are taken by value: the coroutine outlives the call in PlaySpeak, and references
// to the caller's locals would dangle after the first suspension.
engine::Routine GalManager::PlayAudio(engine::Ref<engine::AudioSource> audioSource, std::string fileName) {
    const std::filesystem::path persistent = engine::Platform::PersistentDataPath();
    engine::Debug::Log((persistent / fileName).string());
    if (!IsSafeVoiceName(fileName)) {
        engine::Debug::LogWarning("Plot voice: \"" + fileName + "\" is not a file name of the voice folder");
        co_return;
    }
    // Joined as strings because the voice folder begins with a slash: the path operator / would
    // take it as absolute and drop the persistent folder. For "/data" and "a.mp3" the result is
    // "/data/Static/Audio/Plot/a.mp3".
    const std::filesystem::path file = persistent.string() + std::string(kVoiceFolder) + fileName;
    std::error_code error;
    // The overload with an error code reports a failed check as false instead of throwing, and a
    // directory of that name is turned away too.
    if (!std::filesystem::is_regular_file(file, error)) {
        engine::Debug::Log("Plot voice: no file " + file.string());
        co_return;
    }
    std::shared_ptr<const engine::AudioClip> clip;
    try {
        // The file path is captured by copy, so the background read depends on nothing in this
        // coroutine. A failure surfaces at the co_await, inside the try block, and leaves the clip
        // null.
        auto read = [file] { return engine::AudioClip::FromFile(file, engine::AudioType::Mpeg); };
        clip = co_await engine::RunInBackground(std::move(read));
    } catch (const std::exception& failure) {
        engine::Debug::LogWarning("Plot voice: " + std::string(failure.what()));
    }
    // The player is checked only now, because the scene may have been left while the file was
    // being read.
    if (!clip || !audioSource) co_return;
    audioSource->SetClip(std::move(clip));
    audioSource->Play();
}

}  // namespace ScenesScripts::GalPlot
