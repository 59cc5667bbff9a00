/*
 * Counts engine frames and, once a refresh period has passed, turns the count into statistics and
 * rewrites the label. Frames in between only raise the counter.
 */
#include "game/ui/FPSLabel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace OBJScripts {
namespace {

// The shortest text that reads back as the same float ("60", "0.016666668").
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

}  // namespace

void FPSLabel::Start() {
    engine::Text::Start();
    // Starts the first period here; from the initial 0 it would span all the time before this
    // label existed.
    m_lastUpdateShowTime = Now();
}

void FPSLabel::Update() {
    m_frames += 1;
    const float now = Now();
    if (now - m_lastUpdateShowTime < m_updateTime) return;

    const float elapsed = now - m_lastUpdateShowTime;
    // Neither division can meet zero: m_frames was raised above, and elapsed has reached
    // m_updateTime. Five frames in 0.0625 s give 80 FPS and an interval of 0.0125 s.
    m_FPS = static_cast<float>(m_frames) / elapsed;
    m_frameDeltaTime = elapsed / static_cast<float>(m_frames);
    m_frames = 0;
    m_lastUpdateShowTime = now;

    const float sinceLastShow = now - m_lastFrameTime;
    m_lastFrameTime = now;
    m_lowestFrameTime = std::min(m_lowestFrameTime, sinceLastShow);
    // Running mean without a history: a mean of 0.05 over 3 refreshes and a new 0.07 give (0.07 +
    // 0.15) / 4 = 0.055.
    m_averageFrameTime = (sinceLastShow + m_averageFrameTime * static_cast<float>(m_frameCount)) /
                         static_cast<float>(m_frameCount + 1);
    m_frameCount += 1;

    SetText("FPS: " + FloatText(m_FPS) + " 间隔: " + FloatText(m_frameDeltaTime) + " 最低帧时间: " +
            FloatText(m_lowestFrameTime) + "\n 平均帧时间: " + FloatText(m_averageFrameTime) + " 设备名称" +
            engine::Platform::DeviceName() + " 显卡名称：" + engine::Platform::GraphicsDeviceName());
}

}  // namespace OBJScripts
