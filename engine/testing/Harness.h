#pragma once

#include "engine/headless/HeadlessRunner.h"

namespace engine::testing {

/// Tests run the engine on the headless runner, under the name the tests have always used.
using Harness = HeadlessRunner;

}  // namespace engine::testing
