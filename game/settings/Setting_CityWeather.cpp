/*
 * Links a province list and a city list to the city table, keeps the choice in the settings store
 * and tests the weather query with it. Start loads the table and fills the lists; from then on a
 * list's value is used directly as an index into CNProvinces, so options must stay in table order.
 * List changes arrive in Select_Province and Select_City, and the latter does the storing.
 * ChosenCity is the shared bounds check for storing and for the weather test.
 */
#include "game/settings/Setting_CityWeather.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "game/frame/AppLogger.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupManager.h"
#include "game/settings/SettingPaths.h"
#include "game/weather/WeatherAPI.h"

namespace ScenesScripts::Setting {

namespace {

// Throws rather than returning null, so callers can use the result unchecked. The returned
// shared_ptr keeps the store alive while they work with it.
std::shared_ptr<Common::IniConfig> Store() {
    const auto& store = GameManager::ServerManager::Config::GameCommonConfig;
    if (!store) throw engine::EngineError("The settings store is not open");
    return store;
}

// Reads a list index strictly. std::stoi alone would take "12abc" as 12, so the count of used
// characters must match the whole text. A missing key becomes "", which std::stoi rejects, and
// ends in the same EngineError.
int StoredIndex(Common::IniConfig& store, const char* key) {
    const std::string text = store.GetValue("Setting", key).value_or("");
    try {
        std::size_t used = 0;
        const int index = std::stoi(text, &used);
        if (used != text.size()) throw std::invalid_argument(text);
        return index;
    } catch (const std::exception&) {
        throw engine::EngineError("The stored \"" + std::string(key) + "\" is not a number: \"" + text +
                                  "\"");
    }
}

}  // namespace

void Setting_Special::Start() {
    try {
        engine::Dropdown* provinces = Dropdown_Province.TryGet();
        engine::Dropdown* cities = Dropdown_City.TryGet();
        if (!provinces || !cities) throw engine::EngineError("The special settings page lacks its lists");
        provinces->ClearOptions();
        cities->ClearOptions();
        const auto text =
            engine::Engine::Current().resources().Load<engine::TextAsset>(SettingPaths::CityTable);
        engine::Debug::Log(text->text);
        CNProvinces = Common::Model::Weather::CNProvincesFromJson(text->text);
        std::vector<std::string> names;
        for (const auto& province : CNProvinces.provinces) names.push_back(province.provinceName);
        provinces->AddOptions(names);

        const auto store = Store();
        if (!store->GetValue("Setting", "LocalAddress").value_or("").empty()) {
            engine::Debug::Log("-- 已进选择过了，应该加载之前的配置信息。--");
            // Fills the cities for the province now shown, which covers a stored province equal to
            // the current value, where SetValue may report no change.
            FillCities(provinces->value());
            // The province has to be set first: its change event runs Select_Province, which
            // replaces the city options. With ProvinceID 3 and CityID 2, index 2 must be applied
            // to the cities of province 3, not to the list shown before.
            provinces->SetValue(StoredIndex(*store, "ProvinceID"));
            cities->SetValue(StoredIndex(*store, "CityID"));
        } else {
            // First visit: the first province's cities at once, its first city chosen, rather
            // than an empty city list until a province is picked.
            FillCities(provinces->value());
            Select_City();
        }
    } catch (const std::exception& error) {
        Common::PopupManager::PopMessage("错误", error.what());
        // Logging has its own try block, so a failing log can't replace the original error, which
        // is thrown on below.
        try {
            Common::AppLogger::Log(error.what(), "error");
        } catch (const std::exception& logError) {
            engine::Debug::LogError(std::string("The app log could not take a line: ") + logError.what());
        }
        throw;
    }
}

// The old cities are cleared before the range check, so an index outside the table leaves an empty
// list rather than another province's cities.
void Setting_Special::FillCities(int province) {
    engine::Dropdown* cities = Dropdown_City.TryGet();
    if (!cities) return;
    cities->ClearOptions();
    if (province < 0 || province >= static_cast<int>(CNProvinces.provinces.size())) return;
    std::vector<std::string> names;
    for (const auto& city : CNProvinces.provinces[province].citys) names.push_back(city.cityName);
    cities->AddOptions(names);
    cities->RefreshShownValue();
}

void Setting_Special::Select_Province() {
    engine::Dropdown* provinces = Dropdown_Province.TryGet();
    if (!provinces) return;
    FillCities(provinces->value());
    const int index = provinces->value();
    // With a single city there is no other entry to pick, so the city list might never report a
    // change; the city is stored from here instead.
    if (index >= 0 && index < static_cast<int>(CNProvinces.provinces.size()) &&
        CNProvinces.provinces[index].citys.size() == 1)
        Select_City();
}

// The item points into CNProvinces, so the result may only be used while that table is left
// unchanged.
std::optional<Setting_Special::Chosen> Setting_Special::ChosenCity() const {
    const engine::Dropdown* provinces = Dropdown_Province.TryGet();
    const engine::Dropdown* cities = Dropdown_City.TryGet();
    if (!provinces || !cities) return std::nullopt;
    const int province = provinces->value();
    const int city = cities->value();
    if (province < 0 || province >= static_cast<int>(CNProvinces.provinces.size())) return std::nullopt;
    const auto& citys = CNProvinces.provinces[province].citys;
    if (city < 0 || city >= static_cast<int>(citys.size())) return std::nullopt;
    return Chosen{province, city, &citys[city]};
}

void Setting_Special::Select_City() {
    const auto chosen = ChosenCity();
    if (!chosen) {
        engine::Debug::LogWarning("No city at the lists' choice; nothing stored");
        return;
    }
    SelectCityEnName = chosen->item->id;
    engine::Debug::Log(SelectCityEnName);
    const auto store = Store();
    // The area code is what a weather query needs; the two indices only let Start show the same
    // entries again. All three are written together so that they describe one city.
    store->SetValue("Setting", "LocalAddress", chosen->item->id);
    store->SetValue("Setting", "ProvinceID", std::to_string(chosen->province));
    store->SetValue("Setting", "CityID", std::to_string(chosen->city));
}

void Setting_Special::GetWeatherTest() { engine::StartTask(WeatherTest(), this); }

engine::Task<void> Setting_Special::WeatherTest() {
    Common::PopupManager::ShowLoading loading("通讯中");
    std::optional<Common::Model::Weather::WeatherInfo> answer;
    try {
        // Having no city chosen takes the same path as a failed query: `answer` stays empty and
        // the player sees the general error, while the log holds the exact reason.
        const auto chosen = ChosenCity();
        if (!chosen) throw engine::EngineError("No city is chosen");
        answer = co_await Common::WeatherAPI::GetWeather(chosen->item->id);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The weather test failed: ") + error.what());
    }
    // The loading notice is ended before either message is shown, on success and failure alike.
    loading.KillLoading();
    if (answer && answer->code == "0") {
        Common::PopupManager::PopMessage("测试",
                                         "测试成功，该地区天气为：" + answer->data.now.weather + "。");
    } else {
        Common::PopupManager::PopMessage("错误", "获取天气错误，请检查位置选项是否正确。");
    }
}

}  // namespace ScenesScripts::Setting
