#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/DateTime.h"
#include "game/save/Model_PlotSatus.h"
#include "game/save/UserPetInfo.h"

namespace GameManager {

/// The player's progress: the save file's content and the record exchanged with the game service.
/// A default-constructed record is what a first-time player starts with.
struct Model_UserInfo {
    DateTime DataTime;  ///< time of the last save (UTC once saved); the zero date before
    std::string Name;
    float LoveLevel = 0;
    std::int64_t Money = 0;
    std::vector<Model_PlotSatus> PlotData;
    GameManager::UserPetInfo UserPetInfo;

    bool operator==(const Model_UserInfo&) const = default;
};

/// The record's compact JSON text, properties in declaration order, text as UTF-8. Raises
/// SaveDataError for what JSON cannot carry (a LoveLevel that is not finite, text that is not UTF-8).
std::string ToJson(const Model_UserInfo& record);

/// Reads a record: property names match case-insensitively, unknown properties are ignored and missing
/// ones keep their defaults. A null string, plot list or pet reads as its default. Raises
/// SaveDataError (and nothing else) for text that is not a JSON object, for a number beyond the range
/// of a double, for a property of the wrong type, and for a record
/// beyond the bounds of RecordLimits.h (its size, its nesting, the length of Name, the range of
/// LoveLevel and Money, the number of plot entries).
Model_UserInfo UserInfoFromJson(std::string_view json);

}  // namespace GameManager
