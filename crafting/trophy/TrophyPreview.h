#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// A marker on the trophy the result screen previews; showing it needs nothing more.
class TrophyPreview : public engine::Component
{
  public:
    void ShowTrophy() {}

    static void RegisterFields(engine::TypeBuilder<TrophyPreview>& t)
    {
        t.Method("ShowTrophy", &TrophyPreview::ShowTrophy);
    }
};
