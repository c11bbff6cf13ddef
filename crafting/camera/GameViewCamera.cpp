/*
 * Places the crafting camera at one of two stored poses, paper or ball, and maps screen and world
 * points onto the plane z = 0. Enabling the component sets the paper pose; LerpTo moves from the
 * current pose in steps, one per frame, or jumps when its time is zero or less. Poses are local to
 * the parent, while Position and Rotation work in world space. The methods that go through cam
 * return a fallback or do nothing when it is null.
 */
#include "crafting/camera/GameViewCamera.h"

#include "core/imaging/AlgorithmUtility.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace
{
/// The crafting plane: through the origin, facing the camera.
constexpr engine::Vector3 PlanePoint{0.f, 0.f, 0.f};
constexpr engine::Vector3 PlaneNormal{0.f, 0.f, 1.f};
/// Seconds of the move to the ball pose.
constexpr float BallLerpTime = 1.f;
} // namespace

GameViewCamera::Data GameViewCamera::Data::Lerp(const Data& d1, const Data& d2, float t)
{
    return Data(engine::Vector3::Lerp(d1.localPosition, d2.localPosition, t),
                engine::Vector3::Slerp(d1.localEulerAngles, d2.localEulerAngles, t));
}

void GameViewCamera::Data::RegisterFields(engine::TypeBuilder<Data>& t)
{
    t.Field("localPosition", &Data::localPosition);
    t.Field("localEulerAngles", &Data::localEulerAngles);
}

engine::Vector3 GameViewCamera::Position() const
{
    return GetTransform()->Position();
}

void GameViewCamera::SetPosition(const engine::Vector3& position)
{
    GetTransform()->SetPosition(position);
}

engine::Quaternion GameViewCamera::Rotation() const
{
    return GetTransform()->Rotation();
}

void GameViewCamera::SetRotation(const engine::Quaternion& rotation)
{
    GetTransform()->SetRotation(rotation);
}

float GameViewCamera::Fov() const
{
    return cam ? cam->FieldOfView() : 0.f;
}

void GameViewCamera::SetFov(float fov)
{
    if (cam)
        cam->SetFieldOfView(fov);
}

engine::Color GameViewCamera::BackgroundColor() const
{
    return cam ? cam->BackgroundColor() : engine::Color();
}

void GameViewCamera::SetBackgroundColor(const engine::Color& color)
{
    if (cam)
        cam->SetBackgroundColor(color);
}

// Without a camera the result is the origin, which is also a real point of the plane, so callers
// cannot tell the two cases apart.
engine::Vector3 GameViewCamera::ProjectionPoint() const
{
    if (!cam)
        return {};
    return AlgorithmUtility::MouseWorldPoint(*cam, PlanePoint, PlaneNormal);
}

engine::Vector3 GameViewCamera::ClampPoint(const engine::Vector3& point) const
{
    if (!cam)
        return point;
    engine::Vector3 viewport = cam->WorldToViewportPoint(point);
    viewport.x = engine::math::Clamp01(viewport.x);
    viewport.y = engine::math::Clamp01(viewport.y);
    const engine::Ray ray = cam->ViewportPointToRay(viewport);
    return AlgorithmUtility::IntersectionOfLineAndPlane(ray.origin, ray.direction, PlanePoint, PlaneNormal);
}

engine::Ray GameViewCamera::GetRayFromCameraToPoint(const engine::Vector3& point) const
{
    const engine::Vector3 origin = GetTransform()->Position();
    return engine::Ray(origin, point - origin);
}

void GameViewCamera::SetData(const Data& data)
{
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(data.localPosition);
    transform->SetLocalEulerAngles(data.localEulerAngles);
}

// Applies the pose at once, unlike LerpToBall, which takes BallLerpTime.
void GameViewCamera::LerpToPaper()
{
    SetData(dataPaper);
}

void GameViewCamera::LerpTo(const Data& data, float time)
{
    // The loop in IELerpTo never runs for such a time, so without this branch the camera would
    // stay where it is.
    if (time <= 0.f)
    {
        SetData(data);
        return;
    }
    StartRoutine(IELerpTo(data, time));
}

void GameViewCamera::LerpToBall()
{
    LerpTo(dataBall, BallLerpTime);
}

void GameViewCamera::EditorToBall()
{
    SetData(dataBall);
}

void GameViewCamera::EditorToPaper()
{
    SetData(dataPaper);
}

// Takes the target by value because the routine goes on after LerpTo has returned, when the
// caller's reference may have ended. The start pose is read once, so each step blends from the
// same pose; with time 2, t = 0.5 gives the share 0.25.
engine::Routine GameViewCamera::IELerpTo(Data target, float time)
{
    const engine::Transform* transform = GetTransform();
    const Data start(transform->LocalPosition(), transform->LocalEulerAngles());
    for (float t = 0.f; t < time; t += engine::Time::DeltaTime())
    {
        SetData(Data::Lerp(start, target, t / time));
        co_await engine::WaitForNextFrame{};
    }
}

void GameViewCamera::OnCreate()
{
    m_defaultPosition = GetTransform()->Position();
    m_defaultRotation = GetTransform()->EulerAngles();
}

void GameViewCamera::OnEnable()
{
    SetData(dataPaper);
}

void GameViewCamera::RegisterFields(engine::TypeBuilder<GameViewCamera>& t)
{
    t.Field("cam", &GameViewCamera::cam);
    t.Field("dataPaper", &GameViewCamera::dataPaper);
    t.Field("dataBall", &GameViewCamera::dataBall);
    t.Method("LerpToBall", &GameViewCamera::LerpToBall);
    t.Method("LerpToPaper", &GameViewCamera::LerpToPaper);
    t.Method("EditorToBall", &GameViewCamera::EditorToBall);
    t.Method("EditorToPaper", &GameViewCamera::EditorToPaper);
    t.Property("Fov", &GameViewCamera::Fov, &GameViewCamera::SetFov);
    t.Property("BackgroundColor", &GameViewCamera::BackgroundColor, &GameViewCamera::SetBackgroundColor);
}
