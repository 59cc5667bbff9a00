/*
 * Holds a scene's root objects and decides when they get their lifecycle calls. Roots added before
 * Load are only stored; Load refreshes them together, and from then on AddRoot refreshes each
 * newcomer itself. Unload tears the roots down while the scene still counts as loaded, then frees
 * them.
 */
#include "engine/core/Scene.h"

#include "engine/core/Lifecycle.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() { Unload(); }

GameObject& Scene::CreateRoot(std::string name, std::unique_ptr<Transform> transform) {
    return AddRoot(std::make_unique<GameObject>(std::move(name), std::move(transform)));
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
    if (!root) throw EngineError("AddRoot: no object given to scene '" + m_name + "'");
    // An object has one place at a time, so one that already has a parent or a scene is refused
    // before ownership moves.
    if (root->m_parent || root->m_scene)
        throw EngineError("AddRoot: " + root->Path() + " already has a place");
    GameObject& added = *root;
    m_roots.push_back(std::move(root));
    added.SetSceneRecursive(this);
    if (m_loaded) Lifecycle::Refresh(added);
    return added;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& root : m_roots) roots.push_back(root.get());
    return roots;
}

void Scene::Load() {
    if (m_loaded) return;
    // Set before the loop, so a root that a callback adds meanwhile is refreshed by AddRoot.
    // Walking by index survives the vector growing.
    m_loaded = true;
    for (std::size_t i = 0; i < m_roots.size(); ++i) Lifecycle::Refresh(*m_roots[i]);
}

void Scene::Unload() {
    if (m_loaded) {
        // OnDestroy of one root may destroy or create others: walk by index.
        for (std::size_t i = 0; i < m_roots.size(); ++i) Lifecycle::TearDown(*m_roots[i]);
        m_loaded = false;
    }
    while (!m_roots.empty()) m_roots.pop_back();
}

// Passes ownership to the caller without destroying the object; null when it is not a root of this
// scene.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& root) {
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it) {
        if (it->get() == &root) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            m_roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

}  // namespace engine
