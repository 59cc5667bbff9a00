#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "game/weather/CNProvinces.h"

namespace ScenesScripts::Setting {

/// The special settings page: the province and city whose weather the app shows, and a test
/// query of that city's weather. The choice lives in the user settings store, section "Setting":
/// "LocalAddress" (the city's area code), "ProvinceID" and "CityID" (the list indices).
class Setting_Special : public engine::Component {
public:
    Common::Model::Weather::_CNProvinces CNProvinces;
    engine::Ref<engine::Dropdown> Dropdown_Province;
    engine::Ref<engine::Dropdown> Dropdown_City;

    /// The area code chosen last in this run.
    static inline std::string SelectCityEnName;
    static inline engine::ProcessStateReset SelectCityEnNameReset{SelectCityEnName};

    /// The province list's value changed: its cities fill the city list; a province of one city is
    /// chosen at once.
    void Select_Province();
    /// The city list's value changed: the city is stored.
    void Select_City();
    /// Asks for the chosen city's weather and shows what came back.
    void GetWeatherTest();

protected:
    /// Fills the lists from "Config/city". A city chosen before is shown again; on the first
    /// visit the first province's cities are listed and its first city is chosen.
    void Start() override;

private:
    struct Chosen {
        int province = 0;
        int city = 0;
        const Common::Model::Weather::CitysItem* item = nullptr;
    };
    /// The city at the lists' indices, or none when the lists point at no city.
    std::optional<Chosen> ChosenCity() const;
    void FillCities(int province);
    engine::Task<void> WeatherTest();
};

}  // namespace ScenesScripts::Setting
