#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Common {

/// One-line actions for controls to bind: open a web page, remove an object, show a template,
/// switch scenes. Templates are named by their resource path.
class SimpleOnceComponent : public engine::Component {
public:
    /// Instances made by InstantiateObj_SameLevel become children of this transform's parent.
    engine::Ref<engine::Transform> Transform_InstantiateObj_SameLevel;

    /// Opens the address in the system browser; raises engine::EngineError for an address the
    /// platform will not open (only http, https and mailto are).
    void OpenUrl(std::string_view url);
    /// Destroys the object at the end of the frame.
    void DestroyGameObject(engine::GameObject& gameObject);
    /// A new instance of the template as a root of the active scene.
    void InstantiateObj(std::string_view gameObject);
    /// A new instance of the template beside Transform_InstantiateObj_SameLevel (at the scene
    /// root when that transform is a root). Raises engine::EngineError when the transform is unset.
    void InstantiateObj_SameLevel(std::string_view gameObject);
    /// Switches to the named scene behind the loading screen.
    void LoadScene(std::string_view sceneName);
};

}  // namespace Common
