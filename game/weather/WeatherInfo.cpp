/*
 * Turns the weather service's JSON answer into a WeatherInfo whose leaves are all text.
 * WeatherInfoFromJson checks nesting and syntax first, then walks the document from the top: Model
 * finds each nested object, and ReadLeaves copies its listed keys into struct fields through
 * pointers, using LeafText for the conversion. A missing or null object travels on as a null
 * pointer, which ReadLeaves accepts, so partial answers still give a result. Wrong shapes raise
 * engine::EngineError instead.
 */
#include "game/weather/WeatherInfo.h"

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Errors.h"
#include "game/frame/JsonDepth.h"

namespace Common::Model::Weather {

namespace {

using Json = nlohmann::json;
using Field = std::pair<const char*, std::string*>;

// Strings come out without their JSON quotes, while numbers and booleans go through dump(): 23
// becomes "23" and true becomes "true". Callers can thus treat a temperature sent as 23 or as "23"
// alike.
std::string LeafText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    if (value.is_number() || value.is_boolean()) return value.dump();
    throw engine::EngineError("A weather field holds a list or an object instead of text");
}

/// The object's model at `key`: nothing when absent or null.
const Json* Model(const Json& parent, const char* key) {
    // find() leaves the parent unchanged and reports an absent key as end(), so absence can be
    // told apart from a value of the wrong type, which raises below.
    const auto found = parent.find(key);
    if (found == parent.end() || found->is_null()) return nullptr;
    if (!found->is_object())
        throw engine::EngineError(std::string("The weather answer's \"") + key + "\" is not an object");
    // Points into the parent document, so the result is valid only while that document lives and
    // is not modified.
    return &*found;
}

// Each pair names a key and the string that receives its text. A null object or an absent key
// leaves the string as it was, which is empty for a fresh WeatherInfo.
void ReadLeaves(const Json* object, std::initializer_list<Field> fields) {
    if (!object) return;
    for (const auto& [key, field] : fields) {
        // find() compares exactly: "SD" never matches "sd".
        if (const auto found = object->find(key); found != object->end()) *field = LeafText(*found);
    }
}

}  // namespace

WeatherInfo WeatherInfoFromJson(std::string_view json) {
    // Runs on the raw text, before the parser builds a tree from it, so an answer that nests too
    // deep is turned away without being parsed.
    if (Common::JsonNestsDeeperThan(json)) throw engine::EngineError("The weather answer nests too deep");
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // the next check reports as an EngineError along with valid JSON that is not an object, such
    // as a list.
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw engine::EngineError("The weather answer is not a JSON object");
    WeatherInfo info;
    ReadLeaves(&document, {{"desc", &info.desc}, {"code", &info.code}});
    const Json* data = Model(document, "data");
    // An answer without "data" is still a usable result: desc and code are filled in and every
    // field of the four models stays empty.
    if (!data) return info;
    Day& day = info.data.day;
    ReadLeaves(Model(*data, "day"), {{"time", &day.time},
                                     {"sunUp", &day.sunUp},
                                     {"wind", &day.wind},
                                     {"weather_pic", &day.weather_pic},
                                     {"temperature", &day.temperature},
                                     {"wind_pow", &day.wind_pow},
                                     {"weather", &day.weather}});
    Night& night = info.data.night;
    ReadLeaves(Model(*data, "night"), {{"time", &night.time},
                                       {"sunDown", &night.sunDown},
                                       {"wind", &night.wind},
                                       {"weather_pic", &night.weather_pic},
                                       {"temperature", &night.temperature},
                                       {"wind_pow", &night.wind_pow},
                                       {"weather", &night.weather}});
    CityInfo& city = info.data.cityInfo;
    ReadLeaves(Model(*data, "cityInfo"), {{"areaCn", &city.areaCn},
                                          {"nationCn", &city.nationCn},
                                          {"areaId", &city.areaId},
                                          {"areaCode", &city.areaCode},
                                          {"nationEn", &city.nationEn},
                                          {"cityEn", &city.cityEn},
                                          {"provCn", &city.provCn},
                                          {"provEn", &city.provEn},
                                          {"areaEn", &city.areaEn},
                                          {"cityCn", &city.cityCn}});
    Now& now = info.data.now;
    // "WD", "SD" and "WS" are spelled in capitals as in the answer; changing the case of a key
    // here would leave its field empty without raising an error.
    ReadLeaves(Model(*data, "now"), {{"WD", &now.WD},
                                     {"qy", &now.qy},
                                     {"rain24h", &now.rain24h},
                                     {"SD", &now.SD},
                                     {"njd", &now.njd},
                                     {"rain", &now.rain},
                                     {"wde", &now.wde},
                                     {"sd", &now.sd},
                                     {"wse", &now.wse},
                                     {"tempf", &now.tempf},
                                     {"aqi", &now.aqi},
                                     {"date", &now.date},
                                     {"cityname", &now.cityname},
                                     {"aqi_pm25", &now.aqi_pm25},
                                     {"weathercode", &now.weathercode},
                                     {"WS", &now.WS},
                                     {"temp", &now.temp},
                                     {"city", &now.city},
                                     {"weathere", &now.weathere},
                                     {"weather", &now.weather},
                                     {"limitnumber", &now.limitnumber},
                                     {"nameen", &now.nameen},
                                     {"time", &now.time}});
    return info;
}

}  // namespace Common::Model::Weather
