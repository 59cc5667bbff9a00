/*
 * Computes the contents of both files from the generation number alone, so the same number gives
 * equal contents in separate processes and a check needs no stored copy. FirstStoreText spells out
 * as text what StoreOf(0) holds as a map, so a change to one must be made in the other.
 */
#include "tests/crash/CrashGenerations.h"

namespace crash_check {
namespace {

constexpr int kPlots = 400;
constexpr int kPaddingKeys = 300;

std::string PaddingKey(int index) { return "Key" + std::to_string(index); }
std::string PaddingValue(int index) {
    return "fixed value " + std::to_string(index * 7919) + " of the store";
}

}  // namespace

std::filesystem::path SavePath(const std::filesystem::path& data) { return data / "gameData.json"; }
std::filesystem::path StorePath(const std::filesystem::path& data) {
    return data / "Config" / "GameCommonConfig.ini";
}

GameManager::Model_UserInfo SaveRecordOf(int generation) {
    GameManager::Model_UserInfo record;
    record.Name = "玩家" + std::to_string(generation);
    // Within the bounds the save reader accepts (a fraction, 1 is full affection).
    record.LoveLevel = static_cast<float>(generation % 100) / 100.0f;
    record.Money = static_cast<std::int64_t>(generation) * 7;
    // Every generation changes entries all through the file, so a file mixed of two would show.
    for (int plot = 0; plot < kPlots; ++plot) {
        // From one generation to the next, two of every three flags flip: plot 0 is true at
        // generation 0, false at 1 and 2, and true again at 3.
        record.PlotData.push_back({"plot-" + std::to_string(plot), (plot + generation) % 3 == 0});
    }
    record.UserPetInfo.PetName = "第" + std::to_string(generation) + "代";
    record.UserPetInfo.PetSelect = std::to_string(generation % 4);
    return record;
}

std::string StorePayloadOf(int generation) {
    std::string payload = std::to_string(generation) + ":";
    // Generation 12 gives "12:" followed by 2345678901 forty times; the number in front tells
    // apart generations ten apart, whose digits are the same.
    for (int i = 0; i < 400; ++i) payload += "0123456789"[(generation + i) % 10];
    return payload;
}

Common::IniConfig::Map StoreOf(int generation) {
    Common::IniConfig::Map store;
    store[{kStoreSection, kStoreKey}] = StorePayloadOf(generation);
    for (int index = 0; index < kPaddingKeys; ++index)
        store[{"Padding", PaddingKey(index)}] = PaddingValue(index);
    return store;
}

std::string FirstStoreText() {
    std::string text =
        std::string("[") + kStoreSection + "]\r\n" + kStoreKey + "=" + StorePayloadOf(0) + "\r\n\r\n";
    text += "[Padding]\r\n";
    for (int index = 0; index < kPaddingKeys; ++index)
        text += PaddingKey(index) + "=" + PaddingValue(index) + "\r\n";
    return text;
}

}  // namespace crash_check
