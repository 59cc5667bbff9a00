/*
 * Turns the player's record into compact JSON text and back. Writing assembles the text by hand,
 * so property order and number spelling are fixed here rather than by the JSON library. Reading
 * checks the size and nesting of the raw text, parses it, then walks the properties and gives each
 * known one to a reader that checks type and bounds before the value enters the record. The
 * helpers share no state, and a refused property throws, so a caller never receives a half-read
 * record.
 */
#include "game/save/Model_UserInfo.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/frame/JsonDepth.h"
#include "game/save/RecordLimits.h"
#include "game/save/SaveDataError.h"

namespace GameManager {

namespace {

using Json = nlohmann::ordered_json;

// ---- writing ----

void AppendString(std::string& out, const std::string& text) {
    // The strict handler makes dump throw on bytes that are not UTF-8 instead of replacing or
    // dropping them. The result already carries its quotes and escapes.
    try {
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception& error) {
        throw SaveDataError(std::string("Save record text is not valid UTF-8: ") + error.what());
    }
}

// The key is written as it stands, without escaping, so it must be a plain name with no quote,
// backslash or control character.
void AppendKey(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\":";
}

// The shortest text that reads back as the same float; whole numbers keep ".0" so the value stays a
// floating-point number for other readers.
void AppendFloat(std::string& out, float value) {
    // to_chars would spell these as "inf" or "nan", which JSON does not have.
    if (!std::isfinite(value)) throw SaveDataError("LoveLevel is not a finite number");
    char buffer[32];
    // The shortest form of a float takes about 15 characters at most, so 32 leave room and the
    // error code is not needed.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // 3 comes out as "3" and becomes "3.0"; 0.5 and 1e+10 already read as floating-point and stay
    // as they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// ---- reading ----

std::string Lower(std::string_view text) {
    // Folds ASCII letters only; other bytes, including those of multi-byte UTF-8 characters, pass
    // through unchanged and independent of the locale.
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Being noreturn, this may end a reader that has no value left to return, as in ReadInt64.
[[noreturn]] void WrongType(std::string_view property, std::string_view expected) {
    throw SaveDataError("Save record property \"" + std::string(property) + "\" is not " +
                        std::string(expected));
}

std::string ReadString(const Json& value, std::string_view property) {
    if (value.is_null()) return {};
    if (!value.is_string()) WrongType(property, "a string");
    return value.get<std::string>();
}

// Unlike a string, a null is refused here, and so are 0 and 1.
bool ReadBool(const Json& value, std::string_view property) {
    if (!value.is_boolean()) WrongType(property, "true or false");
    return value.get<bool>();
}

float ReadFloat(const Json& value, std::string_view property) {
    if (!value.is_number()) WrongType(property, "a number");
    // Checked after narrowing: 1e300 is a finite double but becomes infinite as a float, so it is
    // refused.
    const float number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) WrongType(property, "a number within the range of a float");
    return number;
}

// The parser stores -5 as signed and 250 as unsigned, and is_number_integer holds for both, hence
// the separate branches. A whole number written as floating-point, such as 250.0, is accepted too;
// 1.5 is not.
std::int64_t ReadInt64(const Json& value, std::string_view property) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(number);
        }
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested before the cast, because casting a double outside it is undefined.
        // The limits are -2^63, which fits, and 2^63, which does not, so the upper comparison is
        // strict.
        if (std::trunc(number) == number && number >= -9.2233720368547758e18 &&
            number < 9.2233720368547758e18) {
            return static_cast<std::int64_t>(number);
        }
    }
    WrongType(property, "a 64-bit integer");
}

/// Calls `read(lowerCaseKey, value)` for every property of an object, in document order.
template <typename Read>
void ForEachProperty(const Json& object, std::string_view name, Read read) {
    if (!object.is_object()) WrongType(name, "an object");
    // Names that differ only in case, such as "Money" and "money", are both passed on, so both
    // must be valid and the later one overwrites the earlier.
    for (const auto& [key, value] : object.items()) read(Lower(key), value);
}

// An entry must be an object; a null one is refused. A missing id stays empty and a missing isDone
// stays false.
Model_PlotSatus ReadPlot(const Json& value) {
    Model_PlotSatus plot;
    ForEachProperty(value, "PlotData", [&](const std::string& key, const Json& item) {
        if (key == "id") plot.id = ReadString(item, "id");
        if (key == "isdone") plot.isDone = ReadBool(item, "isDone");
    });
    return plot;
}

[[noreturn]] void OutOfBounds(std::string_view property, std::string_view bound) {
    throw SaveDataError("Save record property \"" + std::string(property) + "\" is " + std::string(bound));
}

std::string ReadPetText(const Json& value, std::string_view property) {
    std::string text = ReadString(value, property);
    // The limit counts code points, not bytes: 32 characters of three bytes each pass, though they
    // take 96 bytes.
    if (CodePointCount(text) > kMostPetTextLength) {
        OutOfBounds(property, "longer than " + std::to_string(kMostPetTextLength) + " characters");
    }
    return text;
}

UserPetInfo ReadPet(const Json& value) {
    UserPetInfo pet;
    if (value.is_null()) return pet;
    ForEachProperty(value, "UserPetInfo", [&](const std::string& key, const Json& item) {
        if (key == "petname") pet.PetName = ReadPetText(item, "PetName");
        if (key == "petselect") pet.PetSelect = ReadPetText(item, "PetSelect");
    });
    return pet;
}

std::string ReadName(const Json& value) {
    std::string name = ReadString(value, "Name");
    if (CodePointCount(name) > kMostNameLength) {
        OutOfBounds("Name", "longer than " + std::to_string(kMostNameLength) + " characters");
    }
    return name;
}

float ReadLoveLevel(const Json& value) {
    const float level = ReadFloat(value, "LoveLevel");
    // Both ends are allowed. The negated form would also refuse a NaN, for which every comparison
    // is false.
    if (!(level >= kLeastLoveLevel && level <= kMostLoveLevel)) {
        OutOfBounds("LoveLevel", "outside " + std::to_string(static_cast<int>(kLeastLoveLevel)) + " to " +
                                     std::to_string(static_cast<int>(kMostLoveLevel)));
    }
    return level;
}

std::int64_t ReadMoney(const Json& value) {
    const std::int64_t money = ReadInt64(value, "Money");
    if (money < 0 || money > kMostMoney) OutOfBounds("Money", "outside 0 to " + std::to_string(kMostMoney));
    return money;
}

std::vector<Model_PlotSatus> ReadPlots(const Json& value) {
    std::vector<Model_PlotSatus> plots;
    if (value.is_null()) return plots;
    if (!value.is_array()) WrongType("PlotData", "a list");
    // The length is tested before the entries are read, so an oversized list is turned down
    // without copying any of it.
    if (value.size() > kMostPlotEntries) {
        OutOfBounds("PlotData", "a list of more than " + std::to_string(kMostPlotEntries) + " entries");
    }
    for (const Json& item : value) plots.push_back(ReadPlot(item));
    return plots;
}

// The keys compared here must be lower case, because ForEachProperty folds them first. A new
// property needs a branch here and a matching line in ToJson, or it is lost on the next save and
// load.
Model_UserInfo ReadRecord(const Json& document) {
    Model_UserInfo record;
    ForEachProperty(document, "the save record", [&](const std::string& key, const Json& value) {
        if (key == "datatime") {
            // A null date is refused; only leaving the property out keeps the zero date.
            if (!value.is_string()) WrongType("DataTime", "a date-time string");
            record.DataTime = ParseIsoDateTime(value.get<std::string>());
        } else if (key == "name") {
            record.Name = ReadName(value);
        } else if (key == "lovelevel") {
            record.LoveLevel = ReadLoveLevel(value);
        } else if (key == "money") {
            record.Money = ReadMoney(value);
        } else if (key == "plotdata") {
            record.PlotData = ReadPlots(value);
        } else if (key == "userpetinfo") {
            record.UserPetInfo = ReadPet(value);
        }
    });
    return record;
}

}  // namespace

// Applies no bounds of its own: the record must already be within RecordLimits.h, or
// UserInfoFromJson will refuse the text later.
std::string ToJson(const Model_UserInfo& record) {
    std::string out = "{";
    AppendKey(out, "DataTime");
    // The date goes between the quotes without escaping, so its text must contain nothing JSON
    // would escape.
    out += '"' + FormatIsoDateTime(record.DataTime) + '"';
    out += ',';
    AppendKey(out, "Name");
    AppendString(out, record.Name);
    out += ',';
    AppendKey(out, "LoveLevel");
    AppendFloat(out, record.LoveLevel);
    out += ',';
    AppendKey(out, "Money");
    out += std::to_string(record.Money);
    out += ',';
    AppendKey(out, "PlotData");
    out += '[';
    for (std::size_t i = 0; i < record.PlotData.size(); ++i) {
        // The comma goes before each entry but the first, so an empty list gives "[]" and no
        // trailing comma appears.
        if (i > 0) out += ',';
        out += '{';
        AppendKey(out, "id");
        AppendString(out, record.PlotData[i].id);
        out += ',';
        AppendKey(out, "isDone");
        out += record.PlotData[i].isDone ? "true" : "false";
        out += '}';
    }
    out += "],";
    AppendKey(out, "UserPetInfo");
    out += '{';
    AppendKey(out, "PetName");
    AppendString(out, record.UserPetInfo.PetName);
    out += ',';
    AppendKey(out, "PetSelect");
    AppendString(out, record.UserPetInfo.PetSelect);
    out += "}}";
    return out;
}

Model_UserInfo UserInfoFromJson(std::string_view json) {
    if (json.size() > kMostRecordBytes) {
        throw SaveDataError("Save record is larger than " + std::to_string(kMostRecordBytes) + " bytes");
    }
    // Runs on the raw text, so a document nested too deeply is turned away before the parser
    // builds it.
    if (Common::JsonNestsDeeperThan(json)) {
        throw SaveDataError("Save record is nested deeper than " + std::to_string(Common::kMostJsonDepth) +
                            " levels");
    }
    try {
        // The parsed document lives until ReadRecord returns, and the record holds its own copies
        // of the strings.
        return ReadRecord(Json::parse(json));
    } catch (const Json::parse_error& error) {
        // parse_error derives from Json::exception, so its handler must stand before the general
        // one to keep its own message.
        throw SaveDataError(std::string("Save record is not valid JSON: ") + error.what());
    } catch (const Json::exception& error) {
        // Valid JSON the library cannot hold, such as a number beyond the range of a double: the
        // record is damaged all the same.
        throw SaveDataError(std::string("Save record cannot be read: ") + error.what());
    }
}

}  // namespace GameManager
