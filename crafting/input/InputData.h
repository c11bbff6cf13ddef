#pragma once

#include "engine/math/Vector2.h"

/// One frame of a held press, in screen pixels.
struct InputData
{
    /// Where the press began.
    engine::Vector2 ClickPos;
    /// The pointer now.
    engine::Vector2 InputPos;
};
