/*
 * Turns pointer positions into a direction and a force. OnInputClick must come first, as it sets
 * the point that later HandleInput calls measure from. HandleInput forms one vector and passes it
 * to SetDirection and SetForce, where the throwing and rolling kinds differ; the delta kind
 * replaces the measuring as well.
 */
#include "crafting/input/BaseInputLogic.h"

#include "engine/math/MathUtil.h"

#include <algorithm>

using engine::Vector3;

void BaseInputLogic::HandleInput(const InputData& data)
{
    // A zero or negative full-strength distance would divide by zero; it reads as one pixel.
    const float maxDelta = m_maxDelta > 0.f ? m_maxDelta : 1.f;
    // Measured from the pointer back to the press, so dragging down gives a positive y: a press at
    // y 800 held at 300 with m_maxDelta 1000 gives 0.5.
    const Vector3 pull((m_clickPos.x - data.InputPos.x) / maxDelta,
                       (m_clickPos.y - data.InputPos.y) / maxDelta, 0.f);
    // Limits the length, not each axis, so a long diagonal pull (1, 1) keeps its heading and
    // becomes about (0.71, 0.71).
    const Vector3 v = Vector3::ClampMagnitude(pull, 1.f);
    SetDirection(v);
    SetForce(v);
}

void BaseInputLogic::OnInputClick(const Vector3& position)
{
    m_clickPos = position;
}

void BaseInputLogic::RegisterFields(engine::TypeBuilder<BaseInputLogic>& t)
{
    t.Field("m_maxDelta", &BaseInputLogic::m_maxDelta);
    t.Property("ClickPos", &BaseInputLogic::ClickPos);
    t.Property("Direction", &BaseInputLogic::Direction);
    t.Property("Force", &BaseInputLogic::Force);
}

void ThrowInputLogic::SetDirection(const Vector3& direction)
{
    m_direction = Vector3(direction.x, direction.y, 1.f);
}

void ThrowInputLogic::SetForce(const Vector3& direction)
{
    // Dragging above the press point makes y negative, which counts as no force.
    m_force = std::max(0.f, direction.y);
}

void ThrowInputLogic::RegisterFields(engine::TypeBuilder<ThrowInputLogic>& t)
{
    (void)t;
}

void RollInputLogic::SetDirection(const Vector3& direction)
{
    m_direction = Vector3(direction.x, 0.f, 1.f);
}

void RollInputLogic::SetForce(const Vector3& direction)
{
    m_force = std::max(0.f, direction.y);
}

void RollInputLogic::RegisterFields(engine::TypeBuilder<RollInputLogic>& t)
{
    (void)t;
}

void DeltaInputLogic::HandleInput(const InputData& data)
{
    const Vector3 v(data.InputPos.x - m_lastInputPos.x, data.InputPos.y - m_lastInputPos.y, 0.f);
    SetDirection(v);
    SetForce(v);
    // Stored last, since the next call measures from here; a pointer that rests gives a zero
    // vector.
    m_lastInputPos = data.InputPos;
}

void DeltaInputLogic::OnInputClick(const Vector3& position)
{
    BaseInputLogic::OnInputClick(position);
    // Without this the first movement of a press would be measured from where the previous one
    // ended.
    m_lastInputPos = engine::Vector2(position.x, position.y);
}

void DeltaInputLogic::SetDirection(const Vector3& direction)
{
    m_direction = direction;
}

void DeltaInputLogic::SetForce(const Vector3& direction)
{
    const float maxDelta = m_maxDelta > 0.f ? m_maxDelta : 1.f;
    m_force = std::clamp(direction.Magnitude() / maxDelta, 0.f, 1.f);
}

void DeltaInputLogic::RegisterFields(engine::TypeBuilder<DeltaInputLogic>& t)
{
    t.Field("m_lastInputPos", &DeltaInputLogic::m_lastInputPos);
}
