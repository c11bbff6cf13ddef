#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/hud/AStarView.h"

#include <vector>

/// A row of stars that grows from a template star and lights the first few.
class StarsView : public engine::Component
{
  public:
    /// Gathers the stars under this object on first use (also on a closed screen), then adds copies of the
    /// template until the row holds count stars; it never removes any.
    void SetMaxStar(int count);
    /// Lights the first count stars and pulses the last lit one.
    void SetStarOn(int count);

    static void RegisterFields(engine::TypeBuilder<StarsView>& t);

    engine::Ref<AStarView> aStarView;
    std::vector<engine::Ref<AStarView>> listStar;
    int CurrentStarOn = 0;
};
