/*
 * Keeps the registered scene definitions and replaces the active scene with another on request. A
 * load request becomes an AsyncOperation queued in m_pending, and its resources are decoded either
 * by worker tasks or later, during the switch itself. ProcessSwitches takes the front operation
 * once its decodes are finished and activation is allowed, and Switch then unloads the old scene,
 * builds the new one and loads it. Worker tasks touch only the operation's atomic counters, its
 * name and the resources; the queue and the scenes are left to the calling thread.
 */
#include "engine/core/SceneManager.h"

#include "engine/async/WorkerPool.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

namespace engine {

float AsyncOperation::aheadProgress() const {
    // With no work ahead the share is 1, which also avoids dividing by zero. With 3 of 4 requests
    // finished it is 0.75.
    if (m_aheadTotal <= 0) return 1;
    return static_cast<float>(m_aheadCompleted.load()) / static_cast<float>(m_aheadTotal);
}

SceneManager::SceneManager(Resources& resources, WorkerPool& workers)
    : m_resources(resources), m_workers(workers), m_active(std::make_unique<Scene>("", -1)) {
    // An empty, loaded scene stands in from the start, so GetActiveScene has something to return
    // and the first switch has something to unload.
    m_active->Load();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(SceneDefinition definition, int buildIndex) {
    if (definition.name.empty()) throw EngineError("A scene needs a name");
    if (Contains(definition.name)) throw EngineError("Scene '" + definition.name + "' is registered twice");
    if (buildIndex >= 0) {
        if (buildIndex < static_cast<int>(m_buildOrder.size()) && m_buildOrder[buildIndex] >= 0) {
            throw EngineError("Build index " + std::to_string(buildIndex) + " is taken by scene '" +
                              m_definitions[m_buildOrder[buildIndex]].name + "'");
        }
        // Gaps are filled with -1, meaning no scene: a first registration at build index 2 leaves
        // -1, -1, 0. A later registration may still take a gap.
        if (buildIndex >= static_cast<int>(m_buildOrder.size())) m_buildOrder.resize(buildIndex + 1, -1);
        // Taken before the push_back below, so the current size is the position the new definition
        // will get.
        m_buildOrder[buildIndex] = static_cast<int>(m_definitions.size());
    }
    m_definitions.push_back(std::move(definition));
}

bool SceneManager::Contains(std::string_view name) const { return IndexOf(name) >= 0; }

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (const SceneDefinition& definition : m_definitions) names.push_back(definition.name);
    return names;
}

// This is the highest build index used plus one, gaps included.
int SceneManager::sceneCountInBuildSettings() const { return static_cast<int>(m_buildOrder.size()); }

int SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_definitions.size(); ++i) {
        if (m_definitions[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A gap in the build order raises the same error as an index out of range, so callers always get a
// valid definition position.
int SceneManager::IndexOfBuild(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildOrder.size()) ||
        m_buildOrder[buildIndex] < 0) {
        throw NotFoundError("No scene has build index " + std::to_string(buildIndex));
    }
    return m_buildOrder[buildIndex];
}

namespace {
int Require(int index, std::string_view name) {
    if (index < 0) throw NotFoundError("No scene is named '" + std::string(name) + "'");
    return index;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) { Begin(IndexOfBuild(buildIndex), false); }
void SceneManager::LoadScene(std::string_view name) { Begin(Require(IndexOf(name), name), false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Begin(IndexOfBuild(buildIndex), true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Begin(Require(IndexOf(name), name), true);
}

void SceneManager::Prefetch(std::string_view name) {
    if (const int definition = IndexOf(name); definition >= 0) StartAhead(definition, nullptr);
}

void SceneManager::StartAhead(int definition, const std::shared_ptr<AsyncOperation>& operation) {
    const std::string& scene = m_definitions[definition].name;
    for (const ResourceRequest& request : m_definitions[definition].ahead) {
        // The task has its own copies of the request and the scene name, and its copy of the
        // pointer keeps the operation alive until the task is gone. The resources are held by
        // reference and must outlive the task. A prefetch passes a null operation, so nothing is
        // counted.
        m_workers.Submit([request, &resources = m_resources, scene, operation] {
            try {
                request(resources);
            } catch (const std::exception& error) {
                Debug::LogError("Preparing scene '" + scene + "': " + error.what());
            }
            // Requests whose exception was logged count as well, so a failed picture does not keep
            // aheadProgress below 1.
            if (operation) ++operation->m_aheadCompleted;
        });
    }
}

std::shared_ptr<AsyncOperation> SceneManager::Begin(int definition, bool onWorkers) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->m_sceneName = m_definitions[definition].name;
    operation->m_definition = definition;
    operation->m_aheadTotal = static_cast<int>(m_definitions[definition].ahead.size());
    StartAhead(definition, operation);
    const auto& requests = m_definitions[definition].resources;
    operation->m_total = requests.size();
    if (onWorkers && !requests.empty()) {
        // Set to the full count before the first Submit; counting up one by one could let a quick
        // worker bring it to zero while requests were still being submitted.
        operation->m_remaining = static_cast<int>(requests.size());
        for (const ResourceRequest& request : requests) {
            m_workers.Submit([operation, request, &resources = m_resources] {
                try {
                    request(resources);
                } catch (const std::exception& error) {
                    // The scene still loads; whoever uses the resource meets the error again.
                    Debug::LogError("Loading scene '" + operation->m_sceneName + "': " + error.what());
                }
                // Workers finish in any order: progress only grows, and the count that
                // releases the switch drops after this worker's progress is stored.
                const float done = static_cast<float>(++operation->m_completed);
                // With 4 requests, the second to finish computes 0.9 * 2 / 4 = 0.45.
                const float progress = 0.9f * done / static_cast<float>(operation->m_total);
                float seen = operation->m_progress.load();
                // A failed exchange reloads `seen`, so the loop ends once this value is stored or
                // a higher one is found. A worker arriving late with 0.225 leaves 0.45 alone.
                while (seen < progress && !operation->m_progress.compare_exchange_weak(seen, progress)) {
                }
                --operation->m_remaining;
            });
        }
    } else {
        // No decode is left to wait for: m_remaining stays 0 and the operation can switch at the
        // next ProcessSwitches. Only a LoadScene request decodes during the switch; an
        // asynchronous one gets here just when its resource list is empty.
        operation->m_decodeOnSwitch = !onWorkers;
        operation->m_progress = 0.9f;
    }
    m_pending.push_back(operation);
    return operation;
}

bool SceneManager::ProcessSwitches() {
    // One switch per frame: a scene that asks for another while it loads gets it next frame.
    // A held load whose holder went (its loading screen left with its scene) would stop every
    // later switch behind it.
    while (!m_pending.empty() && !m_pending.front()->m_allowActivation &&
           m_pending.front().use_count() == 1) {
        // A use count of 1 means that only the queue still holds the operation. Decode and ahead
        // tasks hold it too, so a held load is not dropped while they do.
        m_pending.pop_front();
    }
    if (m_pending.empty()) return false;
    std::shared_ptr<AsyncOperation> operation = m_pending.front();
    // Only the front is examined, so scenes switch in the order they were requested, and a load
    // that is ready waits behind one that is not.
    if (operation->m_remaining.load() > 0 || !operation->m_allowActivation) return false;
    // Removed before the switch, so a load requested by a callback or the builder simply joins the
    // queue.
    m_pending.pop_front();
    Switch(*operation);
    return true;
}

void SceneManager::Switch(AsyncOperation& operation) {
    const SceneDefinition& definition = m_definitions[operation.m_definition];
    if (operation.m_decodeOnSwitch) {
        for (const ResourceRequest& request : definition.resources) {
            try {
                request(m_resources);
            } catch (const std::exception& error) {
                Debug::LogError("Loading scene '" + definition.name + "': " + error.what());
            }
        }
    }
    int buildIndex = -1;
    for (std::size_t i = 0; i < m_buildOrder.size(); ++i) {
        if (m_buildOrder[i] == operation.m_definition) buildIndex = static_cast<int>(i);
    }
    // The old scene stays the active one while its objects run OnDestroy.
    m_active->Unload();
    // The new scene is not loaded yet, so the builder's roots are only stored until Load below.
    // The assignment frees the old scene, and references to it end here.
    m_active = std::make_unique<Scene>(definition.name, buildIndex);
    try {
        definition.build(*m_active);
    } catch (const std::exception& error) {
        // Whatever was built before the exception stays in the scene and is loaded all the same.
        Debug::LogError("Building scene '" + definition.name + "' failed: " + error.what());
    }
    m_active->Load();
    operation.m_progress = 1;
    operation.m_done = true;
}

// The emptied scene object stays in place, so GetActiveScene still returns a valid reference
// afterwards.
void SceneManager::UnloadActive() { m_active->Unload(); }

}  // namespace engine
