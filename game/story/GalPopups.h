#pragma once

#include <string>
#include <string_view>

namespace ScenesScripts::GalPlot {

/// The support address of the damaged-script message: the deployment setting "support.email".
std::string SupportEmail();
/// The "致命错误" pop-up for damaged script text; `detail` goes to the debug log only.
void ShowDamagedScriptPopup(std::string_view detail);
/// A message pop-up; a scene without the popup templates only logs it.
void ShowPlotPopup(std::string_view title, std::string_view content);

}  // namespace ScenesScripts::GalPlot
