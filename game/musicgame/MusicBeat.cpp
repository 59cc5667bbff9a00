/*
 * Turns beat map text into a queue of beats, stopping with an exception at the first entry that
 * breaks a rule, so a caller never gets a partial map.
 */
#include "game/musicgame/MusicBeat.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Errors.h"
#include "game/frame/JsonDepth.h"

namespace ScenesScripts::MusicGame {

namespace {

// Counts beats from 1 in the message: index 0 is reported as beat 1.
[[noreturn]] void Refuse(std::size_t index, const std::string& why) {
    throw engine::EngineError("节拍表第 " + std::to_string(index + 1) + " 个节拍" + why);
}

}  // namespace

std::deque<MusicBeat> ParseBeatMap(std::string_view json) {
    if (Common::JsonNestsDeeperThan(json)) throw engine::EngineError("节拍表嵌套过深，无法读取");
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // turns into the engine's own error.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) throw engine::EngineError("节拍表不是有效的 JSON");
    if (!document.is_array()) throw engine::EngineError("节拍表应是一个节拍数组");
    std::deque<MusicBeat> beats;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const nlohmann::json& entry = document[i];
        if (!entry.is_object()) Refuse(i, "不是对象");
        const auto seconds = entry.find("seconds");
        if (seconds == entry.end() || !seconds->is_number()) Refuse(i, "缺少数值 seconds");
        const auto direction = entry.find("direction");
        if (direction == entry.end() || !direction->is_number_integer()) Refuse(i, "缺少整数 direction");
        MusicBeat beat;
        beat.seconds = seconds->get<double>();
        if (!std::isfinite(beat.seconds) || beat.seconds < 0) Refuse(i, "的 seconds 应是不小于 0 的数");
        // Read as 64 bits first: 4294967297 cast straight to a 32-bit int would become 1, the left
        // half; here it becomes 0.
        const auto wide = direction->get<std::int64_t>();
        // Any direction but 1 and 2 keeps the template's place; out-of-range ones mean the same.
        beat.direction = wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()
                             ? 0
                             : static_cast<int>(wide);
        // The spawner looks only at the front of the queue, so an earlier beat placed behind a
        // later one would come out late.
        if (!beats.empty() && beat.seconds < beats.back().seconds)
            Refuse(i, "早于前一个节拍，节拍表须按时间排序");
        beats.push_back(beat);
    }
    return beats;
}

}  // namespace ScenesScripts::MusicGame
