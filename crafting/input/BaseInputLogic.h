#pragma once

#include "crafting/input/InputData.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// How a test area turns a held press into a direction and a force (a configuration asset).
class BaseInputLogic : public engine::Asset
{
  public:
    const engine::Vector3& ClickPos() const { return m_clickPos; }
    const engine::Vector3& Direction() const { return m_direction; }
    float Force() const { return m_force; }

    /// v = (ClickPos - InputPos) / m_maxDelta with z = 0, its length at most 1; then SetDirection(v)
    /// and SetForce(v).
    virtual void HandleInput(const InputData& data);
    /// The press began here (z = 0).
    virtual void OnInputClick(const engine::Vector3& position);
    virtual void SetDirection(const engine::Vector3& direction) = 0;
    virtual void SetForce(const engine::Vector3& direction) = 0;

    static void RegisterFields(engine::TypeBuilder<BaseInputLogic>& t);

    /// Pointer distance in pixels that counts as full strength.
    float m_maxDelta = 1000.f;

  protected:
    engine::Vector3 m_clickPos;
    engine::Vector3 m_direction;
    float m_force = 0.f;
};

/// A slingshot pull for throwing: direction (v.x, v.y, 1), force max(0, v.y).
class ThrowInputLogic : public BaseInputLogic
{
  public:
    void SetDirection(const engine::Vector3& direction) override;
    void SetForce(const engine::Vector3& direction) override;

    static void RegisterFields(engine::TypeBuilder<ThrowInputLogic>& t);
};

/// A pull for rolling along the floor: direction (v.x, 0, 1), force max(0, v.y).
class RollInputLogic : public BaseInputLogic
{
  public:
    void SetDirection(const engine::Vector3& direction) override;
    void SetForce(const engine::Vector3& direction) override;

    static void RegisterFields(engine::TypeBuilder<RollInputLogic>& t);
};

/// The pointer's movement per frame, for dragging tools: direction in raw pixels, force its length
/// over m_maxDelta clamped to 0..1.
class DeltaInputLogic : public BaseInputLogic
{
  public:
    void HandleInput(const InputData& data) override;
    void OnInputClick(const engine::Vector3& position) override;
    void SetDirection(const engine::Vector3& direction) override;
    void SetForce(const engine::Vector3& direction) override;

    static void RegisterFields(engine::TypeBuilder<DeltaInputLogic>& t);

    engine::Vector2 m_lastInputPos;
};
