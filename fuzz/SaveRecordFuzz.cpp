// The save record reader, over any bytes: it refuses what it cannot read with SaveDataError only, and
// a record it reads can be written and reads back as the same record (what every save does with it).

#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/save/Model_UserInfo.h"
#include "game/save/SaveDataError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameManager::Model_UserInfo record;
    try {
        record = GameManager::UserInfoFromJson(fuzz::AsText(data, size));
    } catch (const GameManager::SaveDataError&) {
        return 0;
    }
    const std::string written = GameManager::ToJson(record);
    fuzz::Require(GameManager::UserInfoFromJson(written) == record, "a written record reads back different");
    return 0;
}
