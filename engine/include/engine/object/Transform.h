#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

#include <string_view>

namespace engine
{

/// Coordinate space of a relative move or rotation.
enum class Space
{
    World,
    Self
};

/// Position, rotation and scale of a scene object in its parent's space; every object has one (a
/// RectTransform under a canvas). Children are owned by the object; the transform gives the
/// hierarchy view: parent, children in sibling order, world pose.
class Transform : public Component
{
  public:
    Transform() = default;

    /// World position.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    /// Position in the parent's space.
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p);
    /// World rotation.
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    /// Rotation relative to the parent.
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q);
    /// World rotation as Euler angles in degrees.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// Local rotation as Euler angles in degrees.
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    /// Scale relative to the parent.
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s);
    /// World scale as far as a vector can hold it (skew is lost).
    Vector3 LossyScale() const;

    /// The object's +z, +y and +x axes in world space; the setters rotate the object to face them.
    Vector3 Forward() const;
    void SetForward(const Vector3& v);
    Vector3 Up() const;
    void SetUp(const Vector3& v);
    Vector3 Right() const;
    void SetRight(const Vector3& v);

    /// Local point to world point (with scale).
    Vector3 TransformPoint(const Vector3& p) const;
    /// World point to local point.
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Local direction to world direction (rotation only).
    Vector3 TransformDirection(const Vector3& d) const;
    /// World direction to local direction (rotation only).
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Local vector to world vector (rotation and scale).
    Vector3 TransformVector(const Vector3& v) const;
    /// World vector to local vector (rotation and scale).
    Vector3 InverseTransformVector(const Vector3& v) const;
    /// Local-to-world matrix (cached until the transform or a parent changes).
    const Matrix4x4& LocalToWorldMatrix() const;
    /// World-to-local matrix.
    Matrix4x4 WorldToLocalMatrix() const;

    /// The parent transform, or null for a root object.
    Transform* Parent() const;
    /// Re-parents the object (null: becomes a root of its scene). With `worldPositionStays` the
    /// world pose is kept, else the local values are. The object becomes the parent's last child.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The top-most transform of this hierarchy.
    Transform* Root() const;
    /// Number of children.
    size_t ChildCount() const;
    /// The child at a sibling index, or null when out of range.
    Transform* GetChild(size_t index) const;
    /// Index among the parent's children (or among the scene's roots).
    size_t GetSiblingIndex() const;
    /// Moves the object to a sibling index (clamped to the range).
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// Finds a descendant by a "child/grandchild" path of names (inactive ones included); null if none.
    Transform* Find(std::string_view path) const;
    /// True when this transform is `parent` or below it.
    bool IsChildOf(const Transform* parent) const;

    /// Rotates so that the forward axis points at the target.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());
    /// Rotates by Euler angles (degrees) in the given space.
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    /// Rotates about an axis by an angle in degrees in the given space.
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    /// Rotates about an axis through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Moves by a vector in the given space.
    void Translate(const Vector3& v, Space space = Space::Self);

    /// Marks the cached world matrices of this transform and its descendants stale.
    void InvalidateWorld() const;

  protected:
    /// Called after the local pose changed (rect transforms re-layout).
    virtual void OnTransformChanged() {}

  private:
    Vector3 m_localPosition{};
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();
    mutable Matrix4x4 m_world{};
    mutable bool m_worldDirty = true;
};

} // namespace engine
