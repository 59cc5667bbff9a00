#pragma once

#include <string_view>

namespace GameManager {

/// Tells that a scene switch named a scene the app does not have: the debug log and the
/// file log (tag "error"). The switch itself has already been called off.
void ReportUnknownScene(std::string_view name);

}  // namespace GameManager
