#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// A delayed call: a tween with no value whose end is the call.
class CallTween final : public TweenCore {
public:
    CallTween(const Object* owner, float delay, std::function<void()> callback, std::int64_t birthFrame)
        : TweenCore(owner, delay, birthFrame), m_callback(std::move(callback)) {}

protected:
    void Begin() override {}
    void Apply(float) override {}
    void Finish(bool) override {
        if (auto callback = std::exchange(m_callback, nullptr)) callback();
    }

private:
    std::function<void()> m_callback;
};

}  // namespace engine::detail
