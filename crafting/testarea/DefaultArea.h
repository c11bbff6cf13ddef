#pragma once

#include "crafting/testarea/ThrowTestArea.h"
#include "engine/content/TypeBuilder.h"

/// A target range: the stars are the sum of the touched targets' stars, at most 2.
class DefaultArea : public ThrowTestArea
{
  public:
    float TotalStars() const override;

    static void RegisterFields(engine::TypeBuilder<DefaultArea>& t);
};
