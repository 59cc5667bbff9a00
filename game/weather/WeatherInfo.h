#pragma once

#include <string>
#include <string_view>

namespace Common::Model::Weather {

// The weather service's one-day answer. Every leaf is text; a key the answer lacks leaves its
// field empty. Keys are matched exactly, case included (`SD` and `sd` of Now are two fields).

struct Day {
    std::string time, sunUp, wind, weather_pic, temperature, wind_pow, weather;
};

struct Night {
    std::string time, sunDown, wind, weather_pic, temperature, wind_pow, weather;
};

struct CityInfo {
    std::string areaCn, nationCn, areaId, areaCode, nationEn, cityEn, provCn, provEn, areaEn, cityCn;
};

struct Now {
    std::string WD, qy, rain24h, SD, njd, rain, wde, sd, wse, tempf, aqi, date, cityname, aqi_pm25,
        weathercode, WS, temp, city, weathere, weather, limitnumber, nameen, time;
};

struct Data {
    Day day;
    Night night;
    CityInfo cityInfo;
    Now now;
};

struct WeatherInfo {
    Data data;
    std::string desc;
    std::string code;  ///< "0": success
};

/// Reads an answer. Keys not listed are ignored; a leaf given as a number or true/false is taken
/// as its JSON text, null as empty. Raises engine::EngineError for text that is not a JSON object
/// (or nests deeper than Common::kMostJsonDepth), and for a model that is not an object.
WeatherInfo WeatherInfoFromJson(std::string_view json);

}  // namespace Common::Model::Weather
