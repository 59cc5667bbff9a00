#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return m_size; }
    /// Raises EngineError unless both sides are positive.
    void SetSize(Vector2 size);

protected:
    ColliderShape LocalShape() const override;

private:
    Vector2 m_size{1, 1};
};

}  // namespace engine
