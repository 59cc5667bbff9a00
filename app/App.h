#pragma once

#include "app/AppOptions.h"

namespace velkie {

/// Runs the app as the options say (window, headless, screenshot or driver) and
/// returns the process's exit code. `stop` is polled every frame (signals set it).
int RunApp(const AppOptions& options, const volatile bool& stop);

}  // namespace velkie
