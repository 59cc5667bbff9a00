#pragma once

// Shared by the start-up and scene-switch tests: a harness with a data folder and fixture
// pictures, a gate that holds a scene's decoding back, and a probe that looks at the
// frame after tweens and Update ran.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/WorkerPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "game/frame/ServerManager.h"
#include "game/frame/loading/LoadingSceneUIController.h"
#include "tests/support/TempDir.h"

namespace startup_test {

/// Holds back a worker until opened; a bounded wait, so a failing test ends instead of hanging.
class Gate {
public:
    void Open() {
        std::lock_guard lock(m_state->mutex);
        m_state->open = true;
        m_state->changed.notify_all();
    }
    /// A scene resource request that waits at the gate.
    engine::ResourceRequest Request() const {
        return [state = m_state](engine::Resources&) {
            std::unique_lock lock(state->mutex);
            state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state->open; });
        };
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/// Returns once every job submitted to the pool before the call has finished: one job per
/// thread waits until all of them run at once, which only happens when no thread is busy
/// with anything older. False when that did not happen within a few seconds.
inline bool DrainWorkers(engine::WorkerPool& pool) {
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t arrived = 0;
    };
    auto state = std::make_shared<State>();
    const std::size_t threads = pool.threadCount();
    for (std::size_t i = 0; i < threads; ++i) {
        pool.Submit([state, threads] {
            std::unique_lock lock(state->mutex);
            ++state->arrived;
            state->changed.notify_all();
            state->changed.wait_for(lock, std::chrono::seconds(5), [&] { return state->arrived >= threads; });
        });
    }
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, std::chrono::seconds(5), [&] { return state->arrived >= threads; });
}

/// Spins (boundedly) until a worker-side condition holds.
template <class Condition>
bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

/// Calls back in LateUpdate: after Start, Update, routines and tweens of the frame, before
/// the frame's scene switch.
class LateProbe : public engine::Component {
public:
    std::function<void()> onLateUpdate;

protected:
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

/// Makes a root probe in the active scene.
inline LateProbe& AddProbe(std::function<void()> onLateUpdate) {
    auto& probe = engine::GameObject::Create("Probe").AddComponent<LateProbe>();
    probe.onLateUpdate = std::move(onLateUpdate);
    return probe;
}

/// Writes a picture file of the given pixel size under a resource root.
inline void WriteSvg(const std::filesystem::path& root, const std::string& resourcePath, int width,
                     int height) {
    const std::filesystem::path file = root / (resourcePath + ".svg");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
                        << height << "\" viewBox=\"0 0 " << width << ' ' << height
                        << "\"><rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height
                        << "\" fill=\"#4060a0\"/></svg>";
}

/// A data folder, the packaged resources and a folder of fixture pictures for whatever of
/// the logo and the 23 illustrations the package does not have yet (each of its own size).
class StartupEnvironment {
public:
    StartupEnvironment() {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        const engine::Resources packaged(engine::Platform::ResourceRoots());
        const auto missing = [&](const std::string& path) {
            return packaged.Locate(path, engine::ResourceTraits<engine::PictureData>::Extensions()).empty();
        };
        if (missing("Texture2D/Logo/VelkieLogo"))
            WriteSvg(fixtures.Path(), "Texture2D/Logo/VelkieLogo", 960, 480);
        for (int i = 1; i <= GameManager::LoadingSceneUIController::kIllustrationCount; ++i) {
            const std::string path = "Texture2D/illustration/" + std::to_string(i);
            if (missing(path)) WriteSvg(fixtures.Path(), path, 1000 + 40 * i, 500 + 10 * i);
        }
        // The list is the process's: each test starts as a fresh process would.
        GameManager::LoadingSceneUIController::Imgs.clear();
        GameManager::ServerManager::Config::GameCommonConfig.reset();
    }

    std::vector<std::filesystem::path> ResourceRoots() const {
        std::vector<std::filesystem::path> roots = engine::Platform::ResourceRoots();
        roots.push_back(fixtures.Path());
        return roots;
    }

    testing_support::TempDir data;
    testing_support::TempDir fixtures;
};

}  // namespace startup_test
