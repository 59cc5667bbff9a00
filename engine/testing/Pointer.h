#pragma once

#include "engine/headless/ScriptedInput.h"
#include "engine/testing/Harness.h"

namespace engine::testing {

/// Tests drive the mouse and the keyboard with the headless runner's scripted input.
using Pointer = ScriptedPointer;
using Keyboard = ScriptedKeyboard;

}  // namespace engine::testing
