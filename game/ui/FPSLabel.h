#pragma once

#include <limits>

#include "engine/ui/Text.h"

namespace OBJScripts {

/// A text label showing frame-rate statistics, refreshed about every 0.05 s of real time: the
/// frames per second and the mean frame interval over the last refresh period, the shortest and
/// the mean time between refreshes (the first spans the time since the app started), and the
/// device and graphics-device names.
class FPSLabel : public engine::Text {
public:
    float FPS() const { return m_FPS; }
    float FrameDeltaTime() const { return m_frameDeltaTime; }
    float LowestFrameTime() const { return m_lowestFrameTime; }
    float AverageFrameTime() const { return m_averageFrameTime; }

protected:
    void Start() override;
    void Update() override;

private:
    float m_lastUpdateShowTime = 0;
    float m_updateTime = 0.05f;
    int m_frames = 0;
    float m_frameDeltaTime = 0;
    float m_FPS = 0;
    float m_lastFrameTime = 0;
    float m_lowestFrameTime = std::numeric_limits<float>::infinity();
    float m_averageFrameTime = 0;
    int m_frameCount = 0;
};

}  // namespace OBJScripts
