/*
 * Derives a camera's size or field of view from a pair of limits and the current aspect, so that
 * the framing holds on differently shaped screens. The limits are applied on creation and on each
 * enable, and again whenever MaintainCamera is called. CopyAnother changes the limits themselves,
 * either at once or through a sequence that re-applies them on its updates.
 */
#include "toolkit/components/CameraMaintainer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TamselExtra
{

void CameraMaintainer::RegisterFields(engine::TypeBuilder<CameraMaintainer>& t)
{
    t.Field("orthoSize", &CameraMaintainer::orthoSize);
    t.Field("perspFOV", &CameraMaintainer::perspFOV);
    t.Field("isMax", &CameraMaintainer::isMax);
    t.Method("MaintainCamera", &CameraMaintainer::MaintainCamera);
}

void CameraMaintainer::OnCreate()
{
    MaintainCamera();
}

void CameraMaintainer::OnEnable()
{
    MaintainCamera();
}

engine::Camera* CameraMaintainer::GetCamera()
{
    if (!m_camera)
        m_camera = GetComponent<engine::Camera>();
    return m_camera.Get();
}

void CameraMaintainer::MaintainCamera()
{
    engine::Camera* cam = GetCamera();
    if (!cam)
        return;
    const float aspect = cam->Aspect();
    if (aspect == 0.f || std::isnan(aspect))
        return;
    if (cam->Orthographic())
    {
        // Orthographic size is a half-height, so the wanted half-width is divided by the aspect.
        // With limits (9, 16) and aspect 0.5, w is 18: the size becomes 18, or 16 with isMax.
        const float w = orthoSize.x / aspect;
        cam->SetOrthographicSize(isMax ? std::min(orthoSize.y, w) : std::max(orthoSize.y, w));
        return;
    }
    constexpr float toRad = std::numbers::pi_v<float> / 180.f;
    // Converts the horizontal angle to the vertical one the camera takes; the aspect scales the
    // tangent of the half-angle, not the angle. For 40 degrees at aspect 0.5 this gives about
    // 72.1, which beats a vertical limit of 60 unless isMax is set.
    const float v = 2.f * std::atan(std::tan(perspFOV.x * toRad / 2.f) / aspect) / toRad;
    cam->SetFieldOfView(isMax ? std::min(perspFOV.y, v) : std::max(perspFOV.y, v));
}

std::shared_ptr<engine::Sequence> CameraMaintainer::CopyAnother(CameraMaintainer* cm, float time, bool apply,
                                                                std::function<void()> preMaintain,
                                                                std::function<void()> postMaintain)
{
    // A blend still running would keep overwriting the limits. It is stopped even when cm is null,
    // so passing null works as a cancel.
    engine::Tweens::Kill(engine::TweenId(this));
    if (!cm)
        return nullptr;
    // With apply off, the limits change but the camera keeps its view until MaintainCamera next
    // runs.
    const auto follow = [this, apply, preMaintain, postMaintain]
    {
        if (!apply)
            return;
        if (preMaintain)
            preMaintain();
        MaintainCamera();
        if (postMaintain)
            postMaintain();
    };
    if (time > 0.f)
    {
        const engine::Ref<CameraMaintainer> self(this);
        const engine::Ref<CameraMaintainer> other(cm);
        std::shared_ptr<engine::Sequence> seq = engine::Tweens::NewSequence();
        seq->SetId(engine::TweenId(this));
        // A flag cannot be blended, so it switches once at the start. It is read from the other
        // maintainer at that moment, while the end values of both tweens are fixed when
        // CopyAnother is called.
        seq->AppendCallback(
            [self, other]
            {
                if (self && other)
                    self->isMax = other->isMax;
            });
        auto ortho = engine::Tweens::To([self] { return self ? self->orthoSize : engine::Vector2(); },
                                        [self](engine::Vector2 v)
                                        {
                                            if (self)
                                                self->orthoSize = v;
                                        },
                                        cm->orthoSize, time);
        ortho->SetTarget(this);
        auto fov = engine::Tweens::To([self] { return self ? self->perspFOV : engine::Vector2(); },
                                      [self](engine::Vector2 v)
                                      {
                                          if (self)
                                              self->perspFOV = v;
                                      },
                                      cm->perspFOV, time);
        fov->SetTarget(this);
        // Joined, not appended, so both pairs of limits blend over the same stretch of time.
        seq->Append(ortho).Join(fov);
        seq->OnUpdate(follow);
        return seq;
    }
    orthoSize = cm->orthoSize;
    perspFOV = cm->perspFOV;
    isMax = cm->isMax;
    follow();
    return nullptr;
}

} // namespace TamselExtra
