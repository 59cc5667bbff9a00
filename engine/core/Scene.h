#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// A scene owns its root objects. It is built by its registered builder while not
/// yet loaded (quietly), then loaded: from then on its active objects get calls.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }

    GameObject& CreateRoot(std::string name, std::unique_ptr<Transform> transform = nullptr);
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Destruction;

    /// Marks the scene loaded and activates its objects (Awake, OnEnable).
    void Load();
    /// Destroys every object at once, with OnDisable and OnDestroy.
    void Unload();
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& root);

    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
