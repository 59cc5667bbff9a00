#pragma once

namespace engine {
struct WindowEvent;
class InputQueue;
}  // namespace engine

namespace velkie {

/// Hands a window event to the input layer (the window and the input speak the same
/// pixels, y down; keys are translated).
void ForwardWindowEvent(const engine::WindowEvent& event, engine::InputQueue& input);

}  // namespace velkie
