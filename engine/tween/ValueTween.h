/*
 * Moves a value of type T from where it stands when the tween begins to a fixed end, reaching it
 * only through a getter and a setter. Begin captures the start, Apply writes an interpolated
 * value, and Finish writes one of the two stored endpoints. Begin has to run before the others,
 * since until then the start is a default T. The Interpolate and Snap overloads supply the
 * arithmetic for each type.
 */
#pragma once

#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

inline float Interpolate(float start, float end, float eased) { return start + (end - start) * eased; }
inline double Interpolate(double start, double end, float eased) { return start + (end - start) * eased; }
// The difference is taken in double, so distant ends cannot overflow int. lround rounds halves
// away from zero: 0 to 5 at 0.5 gives 2.5, written as 3.
inline int Interpolate(int start, int end, float eased) {
    return static_cast<int>(std::lround(start + (static_cast<double>(end) - start) * eased));
}
inline Vector2 Interpolate(Vector2 start, Vector2 end, float eased) { return Lerp(start, end, eased); }
inline Vector3 Interpolate(Vector3 start, Vector3 end, float eased) { return Lerp(start, end, eased); }
inline Color Interpolate(Color start, Color end, float eased) { return Lerp(start, end, eased); }

inline float Snap(float value) { return std::round(value); }
inline double Snap(double value) { return std::round(value); }
inline int Snap(int value) { return value; }
inline Vector2 Snap(Vector2 v) { return {Snap(v.x), Snap(v.y)}; }
inline Vector3 Snap(Vector3 v) { return {Snap(v.x), Snap(v.y), Snap(v.z)}; }
inline Color Snap(Color c) { return {Snap(c.r), Snap(c.g), Snap(c.b), Snap(c.a)}; }

/// A value read and written through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(const Object& target, std::function<T()> getter, std::function<void(T)> setter, T end,
               float duration, std::int64_t birthFrame)
        : TweenCore(&target, duration, birthFrame),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_end(end) {}

protected:
    void Begin() override { m_start = m_getter(); }
    void Apply(float eased) override {
        const T value = Interpolate(m_start, m_end, eased);
        m_setter(snapping ? Snap(value) : value);
    }
    // Writes the stored endpoint without Snap, so a snapping tween to 2.5 still finishes on 2.5.
    void Finish(bool atEnd) override { m_setter(atEnd ? m_end : m_start); }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_start{};
    T m_end;
};

}  // namespace engine::detail
