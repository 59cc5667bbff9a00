/*
 * Keeps the object tree: each object owns its children and components, and a scene owns its roots.
 * Adding and reparenting move ownership into the new list, set the scene through the whole subtree
 * and then call Lifecycle::Refresh. The static searches walk the active scene from its roots,
 * while messages pass down through live objects. Destroy requests only enter the engine's queue
 * and wait there until it is processed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Drops empty parts: "/a//b/" gives "a" and "b". The parts point into the caller's text, so it
// must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Depth first, parent before children; an inactive object hides its whole subtree. A visit that
// returns true ends the walk at every level.
template <class Visit>
bool VisitActive(GameObject& object, Visit& visit) {
    if (!object.activeInHierarchy()) return false;
    if (visit(object)) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (VisitActive(object.GetChild(i), visit)) return true;
    }
    return false;
}

template <class Visit>
void VisitLoadedScene(Visit visit) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    for (GameObject* root : engine->scenes().GetActiveScene().GetRootGameObjects()) {
        if (VisitActive(*root, visit)) return;
    }
}

}  // namespace

// The transform is stored first and the destructor pops from the back, so components added later
// are destroyed before it.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    if (!transform) transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children and components go first, while this object and its path are whole.
    MarkDead();
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

GameObject& GameObject::Create(std::string name) {
    return Engine::Current().scenes().GetActiveScene().CreateRoot(std::move(name));
}

GameObject& GameObject::CreateChild(std::string name, std::unique_ptr<Transform> transform) {
    return AddChild(std::make_unique<GameObject>(std::move(name), std::move(transform)));
}

// Takes only an object without parent or scene. The links are set before the refresh, so lifecycle
// code sees the child in its place.
GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) throw EngineError("AddChild: no object given to " + Path());
    if (child->m_parent || child->m_scene)
        throw EngineError("AddChild: " + child->Path() + " already has a place");
    GameObject& added = *child;
    added.m_parent = this;
    m_children.push_back(std::move(child));
    added.SetSceneRecursive(m_scene);
    Lifecycle::Refresh(added);
    return added;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->m_parent) {
        if (!object->m_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Lifecycle::Refresh(*this);
}

// A root depends on its scene being loaded; an object with neither parent nor scene has no live
// parent.
bool GameObject::ParentLive() const {
    if (m_parent) return m_parent->m_live;
    return m_scene && m_scene->isLoaded();
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == m_parent) return;
    // Starts at the new parent itself, so making an object its own parent is refused as well.
    for (GameObject* p = parent; p; p = p->m_parent) {
        if (p == this) throw EngineError("Cannot make " + Path() + " a child of its own descendant");
    }
    if (!parent && !m_scene) return;  // detached stays detached
    Scene* scene = parent ? parent->m_scene : m_scene;
    // self owns the object while it is in neither list. It is null when no parent or scene holds
    // the object, and the throw then comes before anything has changed.
    std::unique_ptr<GameObject> self = Release();
    if (!self) throw EngineError("SetParent: " + Path() + " is owned by a template builder");
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
    } else {
        scene->m_roots.push_back(std::move(self));
    }
    SetSceneRecursive(scene);
    Lifecycle::Refresh(*this);
}

GameObject& GameObject::GetChild(std::size_t index) const {
    if (index >= m_children.size()) {
        throw EngineError("Child index " + std::to_string(index) + " out of range on " + Path());
    }
    return *m_children[index];
}

namespace {
template <class List>
int IndexIn(const List& list, const GameObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == object) return static_cast<int>(i);
    }
    return -1;
}
template <class List>
void MoveTo(List& list, int from, int to) {
    if (from < 0) return;
    // The target is the position after the move, and out of range means last. In [A, B, C], moving
    // 0 to 5 makes to 2; erasing leaves [B, C] and the insert gives [B, C, A].
    if (to < 0 || to >= static_cast<int>(list.size())) to = static_cast<int>(list.size()) - 1;
    auto item = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}
}  // namespace

int GameObject::GetSiblingIndex() const {
    if (m_parent) return IndexIn(m_parent->m_children, this);
    if (m_scene) return IndexIn(m_scene->m_roots, this);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (m_parent) {
        MoveTo(m_parent->m_children, GetSiblingIndex(), index);
    } else if (m_scene) {
        MoveTo(m_scene->m_roots, GetSiblingIndex(), index);
    }
}

// Takes the first child of a matching name at each level and does not go back: with two children A
// where only the second has a B, "A/B" gives null. Inactive objects are found too, and an empty
// path gives this object.
GameObject* GameObject::FindDescendant(std::string_view path) const {
    const GameObject* current = this;
    for (std::string_view part : SplitPath(path)) {
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name();
    for (const GameObject* p = m_parent; p; p = p->m_parent) path = p->name() + "/" + path;
    return path;
}

void GameObject::SendMessage(std::string_view message) {
    if (!m_live) return;
    // By index with the size re-read, since a handler may add components, which then get the
    // message too if live.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (component.m_live) Lifecycle::Message(component, message);
    }
}

void GameObject::BroadcastMessage(std::string_view message) {
    if (!m_live) return;
    SendMessage(message);
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->BroadcastMessage(message);
}

// A name with a slash is followed from the roots, so "/Door" matches only a root, while "Door"
// matches at any depth under active objects.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        const std::vector<std::string_view> parts = SplitPath(nameOrPath);
        if (parts.empty()) return nullptr;
        Engine* engine = Engine::TryCurrent();
        if (!engine) return nullptr;
        for (GameObject* root : engine->scenes().GetActiveScene().GetRootGameObjects()) {
            if (root->name() != parts.front()) continue;
            GameObject* current = root;
            for (std::size_t i = 1; current && i < parts.size(); ++i) {
                GameObject* next = nullptr;
                for (const auto& child : current->m_children) {
                    if (child->name() == parts[i]) {
                        next = child.get();
                        break;
                    }
                }
                current = next;
            }
            // Checked once at the end, as activeInHierarchy covers all ancestors; an inactive
            // match passes the search on to the next root of that name.
            if (current && current->activeInHierarchy()) return current;
        }
        return nullptr;
    }
    VisitLoadedScene([&](GameObject& object) {
        if (object.name() != nameOrPath) return false;
        found = &object;
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitLoadedScene([&](GameObject& object) {
        if (!object.CompareTag(tag)) return false;
        found = &object;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitLoadedScene([&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
        // False keeps the walk going, so every active match is collected, in tree order.
        return false;
    });
    return found;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (m_destroying) throw EngineError("Cannot add a component to " + Path() + " while it is destroyed");
    component->m_gameObject = this;
    Component& added = *component;
    m_components.push_back(std::move(component));
    // Activated last, when the component knows its object and is in its list.
    if (m_live) Lifecycle::Activate(added);
    return added;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (const auto& child : m_children) child->SetSceneRecursive(scene);
}

// Hands over ownership but leaves m_scene as it was; the caller must store the object in a new
// list, or it dies with the returned pointer.
std::unique_ptr<GameObject> GameObject::Release() {
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                list.erase(it);
                return;
            }
        }
    };
    if (m_parent) {
        take(m_parent->m_children);
    } else if (m_scene) {
        take(m_scene->m_roots);
    }
    m_parent = nullptr;
    return self;
}

void Destroy(GameObject& object) { Engine::Current().destruction().Queue(object); }
void Destroy(Component& component) {
    // The object keeps a raw pointer to its transform, which would dangle.
    if (&component == &component.gameObject().transform()) {
        throw EngineError("The Transform of " + component.gameObject().Path() + " cannot be destroyed");
    }
    Engine::Current().destruction().Queue(component);
}
void Destroy(GameObject& object, float delaySeconds) {
    Engine& engine = Engine::Current();
    // Game time, so timeScale stretches the delay: at 0.5, a delay of 2 lasts about 4 real
    // seconds.
    engine.destruction().QueueDelayed(object, engine.time().time + delaySeconds);
}

}  // namespace engine
