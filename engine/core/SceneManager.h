#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class Scene;
class WorkerPool;

/// How to build a scene and what to decode before it activates.
struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
    std::vector<ResourceRequest> resources = {};
    /// Work started on the workers when a load (or a prefetch) of the scene starts and never
    /// waited for, such as decoding its big pictures for their first draw.
    std::vector<ResourceRequest> ahead = {};
};

/// Handle of an asynchronous scene load. Progress runs 0 … 0.9 while the scene's
/// resources decode; it stays at 0.9 while activation is held back, and becomes 1
/// with isDone once the new scene has replaced the old one. A held load that nobody
/// holds a handle to any more is dropped: nobody could ever let it in.
class AsyncOperation {
public:
    float progress() const { return m_progress.load(); }
    /// The share (0 … 1) of the scene's work ahead (its big pictures being decoded) done so
    /// far; 1 when it has none. The switch never waits for it; a loading screen may.
    float aheadProgress() const;
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    const std::string& sceneName() const { return m_sceneName; }

private:
    friend class SceneManager;

    std::string m_sceneName;
    int m_definition = -1;
    std::atomic<float> m_progress{0};
    std::atomic<int> m_remaining{0};
    std::atomic<int> m_completed{0};
    std::size_t m_total = 0;
    std::atomic<int> m_aheadCompleted{0};
    int m_aheadTotal = 0;
    bool m_allowActivation = true;
    bool m_decodeOnSwitch = false;
    bool m_done = false;
};

/// Scenes by name and build index; one scene is loaded at a time. Switches happen
/// at the end of a frame, never in the middle of one.
class SceneManager {
public:
    SceneManager(Resources& resources, WorkerPool& workers);
    ~SceneManager();

    /// Registers a scene; a buildIndex ≥ 0 also places it in the build order.
    void Register(SceneDefinition definition, int buildIndex = -1);
    bool Contains(std::string_view name) const;
    /// Every registered scene's name, in the order they were registered.
    std::vector<std::string> SceneNames() const;
    int sceneCountInBuildSettings() const;

    /// The loaded scene (an empty scene before the first load).
    Scene& GetActiveScene() const { return *m_active; }

    /// Switches at the end of this frame, decoding the scene's resources then.
    /// Unknown names and indices raise NotFoundError.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    /// Starts decoding the scene's resources on worker threads at once.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    /// Starts the scene's `ahead` work on worker threads before a load that is likely to
    /// come (the scene a screen leads to); an unknown name does nothing.
    void Prefetch(std::string_view name);

    /// Engine: performs due switches (called once per frame, after destruction); whether a new
    /// scene was loaded.
    bool ProcessSwitches();
    /// Engine: destroys the loaded scene with its objects (at shutdown).
    void UnloadActive();

private:
    int IndexOf(std::string_view name) const;
    int IndexOfBuild(int buildIndex) const;
    std::shared_ptr<AsyncOperation> Begin(int definition, bool onWorkers);
    /// Counts each piece of work into `operation` as it finishes, when there is one.
    void StartAhead(int definition, const std::shared_ptr<AsyncOperation>& operation);
    void Switch(AsyncOperation& operation);

    Resources& m_resources;
    WorkerPool& m_workers;
    std::vector<SceneDefinition> m_definitions;
    std::vector<int> m_buildOrder;  // build index → definition
    std::unique_ptr<Scene> m_active;
    std::deque<std::shared_ptr<AsyncOperation>> m_pending;
};

}  // namespace engine
