#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "server/config/ServerConfig.h"
#include "server/util/Log.h"
#include "server/weather/WeatherSource.h"

namespace server {

/// Weather words for a WMO weather code ("晴", "小雨", ...); "未知" for a code it does not know.
std::string WeatherWords(int wmoCode);
/// "北风" ... "西北风" for a direction in degrees (where the wind comes from).
std::string WindDirectionWords(double degrees);
/// The Beaufort force of a speed in km/h, "0级" ... "12级".
std::string WindForce(double kilometresPerHour);

/// Reports from an Open-Meteo-compatible service: the area code is named by the app's city
/// table, the name placed by the geocoding API (GET /v1/search), and the current weather and
/// today's forecast read from the forecast API (GET /v1/forecast), then written in the
/// answer's form with Chinese weather words.
class OpenMeteoWeather final : public WeatherSource {
public:
    /// Reads the city table; raises std::runtime_error when it cannot be read or is not one.
    OpenMeteoWeather(const WeatherConfig& config, Log& log);

    std::string Report(const std::string& areaCode) override;

    struct City {
        std::string name;
        std::string province;
    };

private:
    struct Place {
        double latitude = 0;
        double longitude = 0;
    };
    Place Locate(const City& city);

    const WeatherConfig& m_config;
    Log& m_log;
    std::map<std::string, City, std::less<>> m_cities;  ///< by area code
    std::mutex m_mutex;
    std::map<std::string, Place, std::less<>> m_places;  ///< by area code, once found
};

}  // namespace server
