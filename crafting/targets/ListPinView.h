#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

class PinLevelTarget;

namespace engine
{
template <typename T> class TypeBuilder;
}

/// The pins of a bowling lane as one group: how many still stand.
class ListPinView : public engine::Component
{
  public:
    /// The pins under this object, found on first use.
    const std::vector<engine::Ref<PinLevelTarget>>& PinViews() const;
    /// Standing pins over all pins; 1 for a group without pins (none has fallen).
    float PercentStandUp() const;
    /// 1 - PercentStandUp.
    float PercentExploded() const;

    static void RegisterFields(engine::TypeBuilder<ListPinView>& t);

  private:
    mutable std::vector<engine::Ref<PinLevelTarget>> m_pinViews;
    mutable bool m_pinsFound = false;
};
