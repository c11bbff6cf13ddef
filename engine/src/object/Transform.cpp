/*
 * Places an object in the world from its position, rotation and scale relative to its parent, and
 * edits that placement and the hierarchy. The local values are the stored truth; the world matrix
 * is a cache that LocalToWorldMatrix rebuilds on demand and InvalidateWorld marks stale down the
 * tree. World-space setters convert to parent space and end in the local setters, which invalidate
 * and then call OnTransformChanged. Parent and sibling order live in SceneObject's lists, which
 * SetParent and SetSiblingIndex change.
 */
#include "engine/object/Transform.h"

#include "HierarchyVersion.h"

#include "engine/core/Console.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Lets SetParent cope with a parent scaled to zero on an axis: the result is 0 instead of infinity
// or NaN.
float SafeDiv(float a, float b)
{
    return b == 0.f ? 0.f : a / b;
}
} // namespace

// Rebuilding climbs through stale ancestors first, so a transform with a fresh matrix has fresh
// ancestors. InvalidateWorld relies on this when it stops early.
const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    if (m_worldDirty)
    {
        Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        Transform* parent = Parent();
        // The local matrix stands on the right, so it is applied to a point before the parent's.
        m_world = parent ? parent->LocalToWorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    return LocalToWorldMatrix().Inverse();
}

void Transform::InvalidateWorld() const
{
    if (m_worldDirty)
        return; // the descendants of a stale transform are stale already
    m_worldDirty = true;
    if (SceneObject* o = GetSceneObject())
        for (size_t i = 0; i < o->ChildCount(); ++i)
            o->Child(i)->GetTransform()->InvalidateWorld();
}

Vector3 Transform::Position() const
{
    Transform* parent = Parent();
    // Uses only the parent's matrix, so this transform's own cache need not be rebuilt.
    return parent ? parent->LocalToWorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p)
{
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

void Transform::SetLocalPosition(const Vector3& p)
{
    m_localPosition = p;
    // Clearing the flag forces InvalidateWorld to walk the children; left stale, it would return
    // at once. The other local setters do the same.
    m_worldDirty = false;
    InvalidateWorld();
    OnTransformChanged();
}

Quaternion Transform::Rotation() const
{
    Transform* parent = Parent();
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& q)
{
    Transform* parent = Parent();
    // Removes the parent's share of the rotation: under a parent turned 90 degrees about Y, a
    // world turn of 120 about Y is stored as 30.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * q : q);
}

void Transform::SetLocalRotation(const Quaternion& q)
{
    // Normalising keeps rounding errors from building up over repeated rotations.
    m_localRotation = q.Normalized();
    m_worldDirty = false;
    InvalidateWorld();
    OnTransformChanged();
}

Vector3 Transform::EulerAngles() const
{
    return Rotation().EulerAngles();
}
void Transform::SetEulerAngles(const Vector3& degrees)
{
    SetRotation(Quaternion::Euler(degrees));
}
Vector3 Transform::LocalEulerAngles() const
{
    return m_localRotation.EulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees)
{
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& s)
{
    m_localScale = s;
    m_worldDirty = false;
    InvalidateWorld();
    OnTransformChanged();
}

// Multiplies scales axis by axis, so 2 on the parent and 3 here give 6. Rotations between them are
// ignored, so under a rotated, unevenly scaled parent this is an approximation.
Vector3 Transform::LossyScale() const
{
    Transform* parent = Parent();
    if (!parent)
        return m_localScale;
    Vector3 ps = parent->LossyScale();
    return Vector3(ps.x * m_localScale.x, ps.y * m_localScale.y, ps.z * m_localScale.z);
}

Vector3 Transform::Forward() const
{
    return Rotation() * Vector3::Forward();
}
Vector3 Transform::Up() const
{
    return Rotation() * Vector3::Up();
}
Vector3 Transform::Right() const
{
    return Rotation() * Vector3::Right();
}
void Transform::SetForward(const Vector3& v)
{
    SetRotation(Quaternion::LookRotation(v));
}
void Transform::SetUp(const Vector3& v)
{
    // Takes the shortest turn from world up to v and replaces the old rotation, so any earlier
    // spin about v is lost.
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), v));
}
void Transform::SetRight(const Vector3& v)
{
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), v));
}

Vector3 Transform::TransformPoint(const Vector3& p) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
}
// Uses rotation alone, so the length is kept; TransformVector goes through the matrix and is
// scaled as well.
Vector3 Transform::TransformDirection(const Vector3& d) const
{
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const
{
    return Quaternion::Inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const
{
    return LocalToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const
{
    return WorldToLocalMatrix().MultiplyVector(v);
}

Transform* Transform::Parent() const
{
    SceneObject* o = GetSceneObject();
    return o && o->Parent() ? o->Parent()->GetTransform() : nullptr;
}

Transform* Transform::Root() const
{
    const Transform* t = this;
    while (Transform* p = t->Parent())
        t = p;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    SceneObject* self = GetSceneObject();
    // IsChildOf also counts the transform itself, so parenting to oneself is refused too.
    if (parent && parent->IsChildOf(this))
    {
        Console::LogError("Can't make '" + self->Name() + "' a child of its own descendant '" +
                          parent->GetSceneObject()->Name() + "'");
        return;
    }
    if (parent == Parent())
        return;
    // Read before AttachTo, since afterwards Parent() gives the new parent and the old world pose
    // could not be worked out.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    // Also read before the move, so an unparented object becomes a root of the scene it was
    // already in.
    Scene* scene = self->GetScene();
    if (parent)
        self->AttachTo(parent->GetSceneObject(), nullptr, parent->GetSceneObject()->ChildCount());
    else
        self->AttachTo(nullptr, scene, scene ? scene->RootCount() : 0);
    m_worldDirty = false;
    InvalidateWorld();
    // Without this the local values stay as they are, and the object shifts to wherever the new
    // parent puts it.
    if (worldPositionStays)
    {
        if (parent)
        {
            // With an unrotated, unscaled parent at x = 10, an object at world x = 12 gets local x
            // = 2.
            m_localPosition = parent->InverseTransformPoint(worldPos);
            m_localRotation = (Quaternion::Inverse(parent->Rotation()) * worldRot).Normalized();
            Vector3 ps = parent->LossyScale();
            m_localScale = Vector3(SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y),
                                   SafeDiv(worldScale.z, ps.z));
        }
        else
        {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
        m_worldDirty = false;
        InvalidateWorld();
    }
    // Comes after the pose is final, so enable and disable callbacks see the object in its new
    // place.
    self->UpdateActiveInHierarchy(parent ? parent->GetSceneObject()->ActiveInHierarchy() : true);
    OnTransformChanged();
}

size_t Transform::ChildCount() const
{
    return GetSceneObject() ? GetSceneObject()->ChildCount() : 0;
}

Transform* Transform::GetChild(size_t index) const
{
    SceneObject* c = GetSceneObject() ? GetSceneObject()->Child(index) : nullptr;
    return c ? c->GetTransform() : nullptr;
}

size_t Transform::GetSiblingIndex() const
{
    SceneObject* self = GetSceneObject();
    auto& list = self->OwnerList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self)
            return i;
    return 0;
}

void Transform::SetSiblingIndex(size_t index)
{
    SceneObject* self = GetSceneObject();
    auto& list = self->OwnerList();
    size_t from = GetSiblingIndex();
    // The index is the final position after removal. Moving A to 2 in A, B, C first leaves B, C,
    // then inserts at the end, giving B, C, A; larger values are clamped to the same place.
    index = std::min(index, list.size() - 1);
    if (from == index)
        return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    HierarchyVersion::NoteChange();
    OnTransformChanged();
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling()
{
    SetSiblingIndex(GetSceneObject()->OwnerList().size() - 1);
}

// Each part of the path is matched against direct children, inactive ones included, and the first
// match is followed without going back. An empty path returns this transform; a missing part
// returns null.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* t = this;
    while (!path.empty() && t)
    {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // For "A/B" the first round looks for "A" and leaves "B"; the last part leaves an empty
        // path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (size_t i = 0; i < t->ChildCount(); ++i)
            if (t->GetChild(i)->GetSceneObject()->Name() == name)
            {
                next = t->GetChild(i);
                break;
            }
        t = next;
    }
    return const_cast<Transform*>(t);
}

// Starts at this transform, so it is true for the transform itself as well as for its ancestors.
bool Transform::IsChildOf(const Transform* parent) const
{
    for (const Transform* t = this; t; t = t->Parent())
        if (t == parent)
            return true;
    return false;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp)
{
    Vector3 dir = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (dir.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp)
{
    LookAt(target.Position(), worldUp);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space)
{
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space)
{
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees)
{
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point: about the origin, 180 degrees around Y takes (1, 0, 0) to
    // (-1, 0, 0). The object itself then turns by the same amount.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::Translate(const Vector3& v, Space space)
{
    // In self space the step is rotated but not scaled, so its length is in world units.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(v) : v));
}

} // namespace engine
