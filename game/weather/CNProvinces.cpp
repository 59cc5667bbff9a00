/*
 * Turns the JSON text of the city table into nested province and city records, checking each level
 * before reading the one below. An entry that fails a check ends the read with an exception, so a
 * caller never receives a partial table.
 */
#include "game/weather/CNProvinces.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "game/frame/JsonDepth.h"

namespace Common::Model::Weather {

namespace {

using Json = nlohmann::json;

// A missing key and a value of another type raise the same error; an empty string is accepted.
std::string Text(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        throw engine::EngineError("The city table's " + where + " has no text \"" + key + "\"");
    return found->get<std::string>();
}

}  // namespace

_CNProvinces CNProvincesFromJson(std::string_view json) {
    // Measured on the raw text, so input nested too deep never reaches the parser.
    if (Common::JsonNestsDeeperThan(json)) throw engine::EngineError("The city table nests too deep");
    // With exceptions switched off, malformed text yields a discarded value, which the next check
    // reports as an EngineError.
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw engine::EngineError("The city table is not a JSON object");
    const auto provinces = document.find("provinces");
    if (provinces == document.end() || !provinces->is_array())
        throw engine::EngineError("The city table has no \"provinces\" list");
    _CNProvinces table;
    for (const Json& province : *provinces) {
        // The entry is added only at the end of the pass, so the count so far plus one is its
        // position: with two stored, this is "province 3".
        const std::string where = "province " + std::to_string(table.provinces.size() + 1);
        if (!province.is_object())
            throw engine::EngineError("The city table's " + where + " is not an object");
        ProvincesItem item{Text(province, "provinceName", where), {}};
        const auto citys = province.find("citys");
        if (citys == province.end() || !citys->is_array())
            throw engine::EngineError("The city table's " + where + " has no \"citys\" list");
        for (const Json& city : *citys) {
            const std::string cityWhere =
                item.provinceName + " city " + std::to_string(item.citys.size() + 1);
            if (!city.is_object())
                throw engine::EngineError("The city table's " + cityWhere + " is not an object");
            // Only cityType may be absent, and then becomes empty text; the name and the id are
            // required.
            item.citys.push_back({Text(city, "cityName", cityWhere), city.value("cityType", std::string()),
                                  Text(city, "id", cityWhere)});
        }
        table.provinces.push_back(std::move(item));
    }
    return table;
}

}  // namespace Common::Model::Weather
