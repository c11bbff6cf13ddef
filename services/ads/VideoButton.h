#pragma once

#include "core/ui/Switcher.h"
#include "engine/content/TypeBuilder.h"

/// A switch whose state is whether a rewarded video is ready, read when it is enabled.
class VideoButton : public Switcher
{
  public:
    bool State() const override;

    static void RegisterFields(engine::TypeBuilder<VideoButton>& t);
};
