#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Position, rotation (degrees about the view axis) and scale of an object relative
/// to its parent. Every GameObject has exactly one, created with it; the hierarchy
/// itself lives in GameObject, and these accessors read it.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position) { m_localPosition = position; }
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }

    /// World-space position, rotation and scale through every parent.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    /// Moves this object under another parent (nullptr: a root of its scene). With
    /// worldPositionStays the world position is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    /// A descendant by relative path ("Panel/Button"), inactive ones included; nullptr when absent.
    Transform* Find(std::string_view path) const;

private:
    Vector3 m_localPosition;
    float m_localRotation = 0;
    Vector3 m_localScale = Vector3::One();
};

}  // namespace engine
