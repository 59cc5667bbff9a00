#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A node of a scene: it owns its components (the Transform first) and its
/// children. Objects receive lifecycle calls only while they belong to a loaded
/// scene and are active in the hierarchy; an object being built by a template
/// builder is detached and quiet until it is attached.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject", std::unique_ptr<Transform> transform = nullptr);
    ~GameObject() override;

    /// A new empty root object in the active scene.
    static GameObject& Create(std::string name);
    /// A new empty child of this object.
    GameObject& CreateChild(std::string name, std::unique_ptr<Transform> transform = nullptr);
    /// Takes ownership of a detached object and makes it the last child.
    GameObject& AddChild(std::unique_ptr<GameObject> child);

    Transform& transform() const { return *m_transform; }
    Scene* scene() const { return m_scene; }

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return m_parent; }
    /// nullptr makes it a root of its scene (a detached object stays detached).
    void SetParent(GameObject* parent);
    std::size_t childCount() const { return m_children.size(); }
    GameObject& GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    /// Negative or past the end: last.
    void SetSiblingIndex(int index);
    /// A descendant by relative path ("Panel/Button"), inactive ones included.
    GameObject* FindDescendant(std::string_view path) const;
    /// "Root/Parent/Name".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object or the nearest parent carrying one.
    template <class T>
    T* GetComponentInParent() const;

    /// Delivers the message to every enabled component of this object.
    void SendMessage(std::string_view message);
    /// Delivers the message to this object and all its active descendants.
    void BroadcastMessage(std::string_view message);

    /// An active object of the loaded scene, by name ("Main Camera") or by path from a
    /// root ("AudioSystem/BackMix", a leading "/" allowed); nullptr when none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Components in order, the Transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

protected:
    std::string Describe() const override { return "GameObject '" + Path() + "'"; }

private:
    friend class Scene;
    friend class ComponentDispatch;
    friend class Destruction;
    friend class Lifecycle;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    bool ParentLive() const;
    void RefreshLive(bool parentLive);
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> Release();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Transform* m_transform = nullptr;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_live = false;  // active in a loaded scene: components were activated
    bool m_destroying = false;
    bool m_destroyQueued = false;
};

/// Destroys the object (with its children) or the component at the end of the
/// frame; OnDisable/OnDestroy run then. Handles read false after that.
void Destroy(GameObject& object);
void Destroy(Component& component);
/// The same after a delay in game-clock seconds.
void Destroy(GameObject& object, float delaySeconds);

// ---- templates ------------------------------------------------------------

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
    static_assert(!std::is_base_of_v<Transform, T>, "the Transform comes with the GameObject");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : m_children) {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->m_parent) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine
