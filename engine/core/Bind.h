#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

/// A callable that calls `method` on the target of `target` with the arguments it is given, and
/// does nothing once the target is destroyed (or when the handle is empty). Made for listeners
/// and completions that may fire after what they act on is gone:
///
///     ok.onClick.AddListener(engine::Bind(engine::Ref(&popup), &PopupMessageControler::Close));
///
/// What the method returns is dropped.
template <class T, class Method>
requires std::is_member_function_pointer_v<Method>
auto Bind(Ref<T> target, Method method) {
    return [target = std::move(target), method]<class... Args>(Args&&... args) {
        if (T* object = target.TryGet()) std::invoke(method, *object, std::forward<Args>(args)...);
    };
}

}  // namespace engine
