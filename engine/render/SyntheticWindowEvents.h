#pragma once

#include "engine/render/WindowEvent.h"

namespace engine {

/// Queues the event as if the user had made it, for tests and scripted runs: the next
/// Renderer::PollEvents translates and delivers it like a real one. Takes pointer,
/// wheel, key, text, text-editing, exposed and close events (positions in window
/// units); raises EngineError for other kinds, or when no renderer has opened the
/// window system.
void PushSyntheticWindowEvent(const WindowEvent& event);

}  // namespace engine
