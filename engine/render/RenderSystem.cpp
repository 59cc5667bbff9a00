/*
 * Runs a window's part of each engine frame through two hooks. The first turns window events into
 * a display size, a close flag and a callback; the second settles full screen and the screen saver
 * with Platform, collects the frame's drawing and hands it to the renderer, or keeps it when there
 * is none. RenderFrame leaves behind whether the frame changed, and WaitForNextFrame uses that to
 * choose how long to wait. Exceptions from handlers and collectors are logged, so one failure does
 * not stop the frame.
 */
#include "engine/render/RenderSystem.h"

#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawListCompare.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawing.h"

namespace engine {
namespace {

// A steady clock, so that setting the system time does not move a deadline. Its starting point is
// arbitrary, so these values are good for differences.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<Renderer> renderer)
    : m_engine(engine), m_renderer(std::move(renderer)) {
    if (m_renderer) {
        m_engine.resources().SetPicturePreparer(m_renderer->PicturePreparer());
        Platform::SetGraphicsDeviceName(m_renderer->graphicsDeviceName());
        m_engine.display().width = m_renderer->width();
        m_engine.display().height = m_renderer->height();
        // Requests made before this window existed were for another one (or none).
        m_fullScreenRequestsSeen = Platform::FullScreenRequests();
        Platform::NoteFullScreen(m_renderer->fullScreen());
    }
    // The hooks capture this. Their members are declared last and so are destroyed first, before
    // the renderer and the collectors that they use.
    m_windowEvents = m_engine.AddHook(Engine::Phase::WindowEvents, [this] { PumpEvents(); });
    m_render = m_engine.AddHook(Engine::Phase::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() {
    // Taken back before the renderer member is destroyed.
    if (m_renderer) m_engine.resources().SetPicturePreparer(nullptr);
}

void RenderSystem::AddOverlayCollector(OverlayCollector collector) {
    m_collectors.push_back(std::move(collector));
}

const DrawList& RenderSystem::lastFrame() const {
    return m_renderer ? m_renderer->lastFrame() : m_headlessFrame;
}

void RenderSystem::PumpEvents() {
    if (!m_renderer) return;
    m_renderer->PollEvents([this](const WindowEvent& event) {
        // The display takes the new size before the handler runs, so the handler already sees it.
        if (event.kind == WindowEvent::Kind::Resized) {
            m_engine.display().width = event.width;
            m_engine.display().height = event.height;
        }
        if (event.kind == WindowEvent::Kind::Close) m_closeRequested = true;
        if (!onWindowEvent) return;
        // Caught for each event, so that the events after it are still delivered and nothing
        // unwinds through PollEvents.
        try {
            onWindowEvent(event);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("A window event handler failed: ") + error.what());
        }
    });
}

void RenderSystem::RenderFrame() {
    if (m_renderer) {
        // Read before the collectors run, so they lay out for the size the window has now.
        m_engine.display().width = m_renderer->width();
        m_engine.display().height = m_renderer->height();
        // The request counter tells who changed the mode. A new count (seen 3, now 4) means
        // Platform was asked, so the window follows it. The same count with a different mode means
        // the window changed by itself, so Platform is told.
        if (const unsigned requests = Platform::FullScreenRequests(); requests != m_fullScreenRequestsSeen) {
            m_fullScreenRequestsSeen = requests;
            if (m_renderer->fullScreen() != Platform::FullScreen())
                m_renderer->SetFullScreen(Platform::FullScreen());
        } else if (m_renderer->fullScreen() != Platform::FullScreen()) {
            Platform::NoteFullScreen(m_renderer->fullScreen());
        }
        const bool neverSleep = Platform::NeverSleep();
        // m_screenSaverKnown forces the first call, when m_neverSleepApplied is still a default
        // and says nothing about the real setting.
        if (!m_screenSaverKnown || neverSleep != m_neverSleepApplied) {
            m_renderer->SetScreenSaverAllowed(!neverSleep);
            m_neverSleepApplied = neverSleep;
            m_screenSaverKnown = true;
        }
    }

    DrawList frame;
    try {
        // Whatever was appended before an exception stays in the list and is drawn.
        CollectWorld(frame);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Collecting the world's drawing failed: ") + error.what());
    }
    for (const OverlayCollector& collect : m_collectors) {
        try {
            collect(frame);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("An overlay failed to draw: ") + error.what());
        }
    }

    if (m_renderer) {
        m_lastFrameChanged = m_renderer->Draw(std::move(frame));
    } else {
        // Compared before the move, which replaces the list it is compared with.
        m_lastFrameChanged = !SameDrawing(frame, m_headlessFrame);
        m_headlessFrame = std::move(frame);
    }
    FollowTextInputArea();
}

void RenderSystem::FollowTextInputArea() {
    if (!m_renderer || !textInputArea) return;
    const std::optional<PixelRect> area = textInputArea();
    // Both start as none, so the renderer hears nothing until an area first appears.
    if (area == m_shownTextInputArea) return;
    m_shownTextInputArea = area;
    m_renderer->SetTextInputEnabled(area.has_value());
    if (area) m_renderer->SetTextInputArea(*area);
}

void RenderSystem::WaitForNextFrame(bool animating) {
    m_pacer.SetTargetFrameRate(Platform::TargetFrameRate());
    // A changed frame counts as animation, since another change may well follow.
    const FrameWait wait = m_pacer.Plan(SteadySeconds(), animating || m_lastFrameChanged);
    switch (wait.mode) {
        case FrameWait::Mode::None:
            break;
        case FrameWait::Mode::UntilDeadline:
            SleepFor(wait.seconds);
            break;
        case FrameWait::Mode::ForEvents:
            if (m_renderer) {
                m_renderer->WaitForEvent(wait.seconds);
            } else {
                // Without a window no event can end the wait early.
                SleepFor(wait.seconds);
            }
            // An early event must not let frames start faster than the frame rate.
            SleepFor(m_pacer.DeadlineWait(SteadySeconds()).seconds);
            break;
    }
    // The clock is read again because the wait may have lasted longer than planned.
    m_pacer.FrameStarted(SteadySeconds());
}

}  // namespace engine
