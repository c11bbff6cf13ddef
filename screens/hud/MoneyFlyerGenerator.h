#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"

/// Launches flying coins from the pool, one per frame.
class MoneyFlyerGenerator : public engine::Component
{
  public:
    /// count coins from p0 to p1, the first in this frame.
    void StartFly(int count, engine::Vector3 p0, engine::Vector3 p1);

    static void RegisterFields(engine::TypeBuilder<MoneyFlyerGenerator>& t);

    /// The template of one coin (a MoneyFlyer at its root).
    engine::TemplateRef moneyFlyer;

  private:
    engine::Routine IEFly(int count, engine::Vector3 p0, engine::Vector3 p1);
};
