#include "game/frame/loading/LoadingSceneUIController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/frame/loading/BGScaler.h"
#include "game/frame/loading/ReportUnknownScene.h"

namespace GameManager {

// The trivia lines draw on one profile of the character, kept consistent across the app's texts:
//   薇尔琪 (Velkie), 17, second-year high-school student, member of the star-watching club (星空观测社);
//   born 14 March (Pisces), blood type A, 158 cm; named after an asteroid her father found the night
//   she was born; father: observer at the observatory; mother: runs the corner bakery (街角面包房);
//   younger brother 诺伊, 10; ginger cat 布丁; friend 澪 calls her "琪琪", her brother "薇姐", the club
//   "观星小队长"; catch phrase "今天也要闪闪发光哦！"; loves strawberry milk, fears thunder; knows all 88
//   constellations yet gets lost at school; star hair clip from her father for her tenth birthday.
//   The studio: Gloamery, named after "gloaming" (dusk); she is its first original character; her
//   design went through eleven drafts and began with short hair.
const std::array<std::string_view, 17> LoadingSceneUIController::RandomStr = {
    "薇尔琪的生日是3月14日，是一位温柔的双鱼座女孩。",
    "薇尔琪今年17岁，是高中二年级的学生。",
    "薇尔琪的身高是158厘米，血型是A型。",
    "薇尔琪的名字来自一颗小行星——她出生的那天晚上，爸爸在天文台发现了它。",
    "薇尔琪的爸爸是天文台的观测员，她对星星的喜爱就是从爸爸那里来的。",
    "薇尔琪的妈妈经营着一家街角面包房，奶油面包是店里的招牌。",
    "薇尔琪有一个10岁的弟弟诺伊，他总是喊她“薇姐”。",
    "薇尔琪家养了一只叫“布丁”的橘猫，它最喜欢趴在面包房的窗台上晒太阳。",
    "好朋友澪总是叫薇尔琪“琪琪”。",
    "在星空观测社里，大家都叫薇尔琪“观星小队长”。",
    "薇尔琪的口头禅是“今天也要闪闪发光哦！”",
    "薇尔琪最喜欢的饮料是草莓牛奶，最怕的东西是打雷。",
    "薇尔琪能认出全天88个星座，却常常在学校里迷路。",
    "薇尔琪的星星发夹是爸爸送给她的十岁生日礼物。",
    "薇尔琪是Gloamery工作室的第一位原创角色。",
    "Gloamery这个名字来自英文单词gloaming（黄昏），工作室的成员最喜欢在黄昏时讨论新点子。",
    "薇尔琪的设定稿一共改了十一版，最早的她是一头短发。",
};

std::string LoadingSceneUIController::FormatRandomStr(std::string_view str) {
    return "<color=#EFD62E>你知道吗：</color>" + std::string(str);
}

void LoadingSceneUIController::Load(std::string_view name) {
    m_shownSince = engine::Time::unscaledTime();
    StartCoroutine(LoadRoutine(this, std::string(name)));
}

void LoadingSceneUIController::Load(int id) { (void)id; }

LoadingSceneUIController* LoadingSceneUIController::UnderWay() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        auto* controller = root->GetComponent<LoadingSceneUIController>();
        if (controller && controller->isLoading) return controller;
    }
    return nullptr;
}

engine::Routine LoadingSceneUIController::LoadRoutine(LoadingSceneUIController* self, std::string name) {
    std::shared_ptr<engine::AsyncOperation> operation;
    try {
        operation = engine::Engine::Current().scenes().LoadSceneAsync(name);
    } catch (const engine::NotFoundError&) {
        // Without this the canvas would wait for ever over a scene that never comes.
        engine::Destroy(self->gameObject());
        ReportUnknownScene(name);
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    self->sceneLoadingOperation = operation;
    self->isLoading = true;
    // Done means the new scene has replaced this one, and this routine with it.
    co_await operation;
}

void LoadingSceneUIController::FillImgs() {
    std::vector<std::shared_ptr<const engine::PictureData>> pictures;
    pictures.reserve(kIllustrationCount);
    engine::Resources& resources = engine::Engine::Current().resources();
    for (int i = 1; i <= kIllustrationCount; ++i) {
        pictures.push_back(
            resources.Load<engine::PictureData>("Texture2D/illustration/" + std::to_string(i)));
    }
    // All or nothing: a partial list would never be completed by a later canvas.
    Imgs = std::move(pictures);
}

void LoadingSceneUIController::ShowRandomIllustration() {
    if (Imgs.empty()) FillImgs();
    const int index = ImgsDeck.Draw(static_cast<int>(Imgs.size()));
    engine::Image* image = LoadingIMG.TryGet();
    if (index < 0 || !image) return;
    const std::shared_ptr<const engine::PictureData>& picture = Imgs[static_cast<std::size_t>(index)];
    if (auto* scaler = image->GetComponent<Common::BGScaler>()) {
        scaler->textureOriginSize = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
        scaler->Scaler();
    }
    image->SetSprite(picture);
}

void LoadingSceneUIController::Start() {
    try {
        ShowRandomIllustration();
    } catch (const std::exception& error) {
        // A missing illustration must not keep the trivia line or the switch from happening.
        engine::Debug::LogError("Loading canvas without an illustration: " + std::string(error.what()));
    }
    const int index = RandomStrDeck.Draw(static_cast<int>(RandomStr.size()));
    if (engine::Text* title = LoadingTitle.TryGet(); title && index >= 0) {
        title->SetText(FormatRandomStr(RandomStr[static_cast<std::size_t>(index)]));
    }
}

void LoadingSceneUIController::Update() {
    if (!isLoading || !sceneLoadingOperation) return;
    engine::AsyncOperation& operation = *sceneLoadingOperation;
    const double shownFor = engine::Time::unscaledTime() - m_shownSince;
    // A held load stops at 0.9: that is all of its own work.
    const float loaded = std::min(operation.progress() / 0.9f, 1.0f);
    const float work = std::min(loaded, operation.aheadProgress());
    const float pace = static_cast<float>(std::min(shownFor / kShortestShowSeconds, 1.0));
    const bool ready = loaded >= 1 && (work >= 1 || shownFor >= kLongestWaitSeconds);
    const bool letIn = ready && shownFor >= kShortestShowSeconds;
    m_barValue = letIn ? 1.0f : std::max(m_barValue, std::min(work, pace));
    if (engine::Scrollbar* bar = LoadingProgress.TryGet()) bar->SetValue(m_barValue);
    if (letIn) operation.SetAllowSceneActivation(true);
}

}  // namespace GameManager
