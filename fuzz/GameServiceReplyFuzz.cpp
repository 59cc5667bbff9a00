// The game service's reply readers, over any bytes: each reader refuses what it cannot read with
// GameServiceReplyError only. A user-data reply's value goes on to the save record reader, as the
// start-up load of an account player does with it.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/net/GameService.h"
#include "game/save/Model_UserInfo.h"
#include "game/save/SaveDataError.h"

namespace {

using Common::Network::GameService;
using Common::Network::GameServiceReplyError;

template <typename Read>
void Refused(Read read) {
    try {
        read();
    } catch (const GameServiceReplyError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply = fuzz::AsText(data, size);
    GameService::IsRequestFailure(reply);
    Refused([&] { GameService::ParseStatus(reply); });
    Refused([&] { GameService::ParseInfo(reply); });
    Refused([&] { GameService::ParseTTS(reply); });
    Refused([&] {
        const GameService::UserDataReply parsed = GameService::ParseUserData(reply);
        if (!parsed.value) return;
        try {
            GameManager::UserInfoFromJson(*parsed.value);
        } catch (const GameManager::SaveDataError&) {
        }
    });
    return 0;
}
