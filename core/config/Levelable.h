#pragma once

#include "engine/content/Asset.h"

/// A configuration asset that answers a number per level; nothing in the game derives from it.
class Levelable : public engine::Asset
{
  public:
    /// The value for level n.
    virtual double GetValue(int n) const = 0;
};
