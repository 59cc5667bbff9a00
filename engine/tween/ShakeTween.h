#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// A position that visits a chain of random offsets around its start and returns to it.
/// The offsets are drawn when the shake is made; between them the position moves in
/// straight lines at an even pace.
class ShakeTween final : public TweenCore {
public:
    struct Settings {
        float duration;
        Vector3 strength;
        int vibrato;
        float randomness;  // degrees
        bool fadeOut;
        std::uint32_t seed;
    };

    ShakeTween(const Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               const Settings& settings, std::int64_t birthFrame);

protected:
    void Begin() override { m_start = m_getter(); }
    void Apply(float eased) override;
    void Finish(bool) override { m_setter(m_start); }

private:
    std::function<Vector3()> m_getter;
    std::function<void(Vector3)> m_setter;
    std::vector<Vector3> m_waypoints;  // offsets from the start; the first and last are zero
    Vector3 m_start;
};

}  // namespace engine::detail
