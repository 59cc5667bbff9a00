#pragma once

#include <string>
#include <string_view>

namespace ScenesScripts::Setting::SettingTexts {

/// What the app needs and keeps, for the "Need" page.
std::string NeedText();

/// The "About" page's text: the version, the team, and the libraries with their licences taken
/// from `notices` (the build's notices file: '#' lines are comments, every other line names one
/// library). Empty notices say that this build carries none.
std::string AboutText(std::string_view version, std::string_view notices);

}  // namespace ScenesScripts::Setting::SettingTexts
