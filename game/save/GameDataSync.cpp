// The upload routine: the signed-in player's record goes to the save file, and an account's to the
// game service, every 3 s. Uploads that keep failing stop the uploads, never the saves to the file.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "game/frame/AppLogger.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/GameService.h"
#include "game/save/GameDataManager.h"
#include "game/save/PlayerLogin.h"
#include "game/save/UploadScrambler.h"

namespace GameManager {
namespace {

using Common::Network::GameService;

constexpr double kPeriodSeconds = 3;
constexpr std::string_view kCommunicationFaultMessage =
    "与服务器通讯失败！同步存档将失效。请登出账号重新登录。错误信息：";
constexpr std::string_view kSettingFaultMessage =
    "同步存档将失效：本机安装的设置中，上传存档所需的参数（upload.scrambler_k、upload.scrambler_p）"
    "缺失或有误。这与登录无关，请联系安装者修改设置；存档仍保存在本机。错误信息：";
constexpr int kMostFailures = 5;

class UploadError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

void LogToFile(const std::string& message) {
    try {
        Common::AppLogger::Log(message, "error");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The file log could not be written: ") + error.what());
    }
}

}  // namespace

engine::Routine GameDataManager::SynchronizationData() {
    bool uploading = true;
    for (;;) {
        if (!MaySave()) {
            co_await engine::Wait(kPeriodSeconds);
            continue;
        }
        SaveNow();
        if (Loading) Loading->SetActive(false);

        if (uploading && PlayerLogin::SignedInWithAccount()) {
            std::string reply;
            std::string failure;
            bool settingFault = false;
            try {
                const std::string token = PlayerLogin::Token();
                std::string value = Encrypt(JsonGameData, token);
                reply = co_await GameService::SynchronizeData(token, std::move(value));
                if (GameService::IsRequestFailure(reply)) throw UploadError("请求失败。");
                if (!GameService::ParseStatus(reply).IsSuccess()) throw UploadError("登录信息失效！");
                engine::Debug::Log("同步结果:" + reply);
            } catch (const UploadScramblerError& error) {
                failure = error.what();
                settingFault = true;
            } catch (const std::exception& error) {
                failure = error.what();
            }
            if (!failure.empty()) {
                LogToFile(failure);
                ++ErrorTimes;
                if (Loading) Loading->SetActive(true);
                if (ErrorTimes >= kMostFailures) {
                    // Uploads end here: an overlay left up would block the screen for good.
                    if (Loading) Loading->SetActive(false);
                    // Signing in again cannot mend a setting of this installation: the player is told
                    // whose it is to mend.
                    Common::PopupManager::PopMessage(
                        "错误",
                        std::string(settingFault ? kSettingFaultMessage : kCommunicationFaultMessage) +
                            failure);
                    ErrorTimes = 0;
                    uploading = false;
                } else {
                    engine::Debug::Log("同步结果:" + reply);
                }
            }
        }
        co_await engine::Wait(kPeriodSeconds);
    }
}

}  // namespace GameManager
