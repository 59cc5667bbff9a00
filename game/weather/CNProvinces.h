#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Common::Model::Weather {

// The province and city table "Config/city": provinces and their cities in the file's order.

struct CitysItem {
    std::string cityName;
    std::string cityType;
    std::string id;  ///< the area code the weather request takes, as text (leading zeros kept)
};

struct ProvincesItem {
    std::string provinceName;
    std::vector<CitysItem> citys;
};

struct _CNProvinces {
    std::vector<ProvincesItem> provinces;
};

/// Reads the table. Raises engine::EngineError naming the fault for text that is not such an
/// object: no "provinces" list, an entry without its names, an id that is not text.
_CNProvinces CNProvincesFromJson(std::string_view json);

}  // namespace Common::Model::Weather
