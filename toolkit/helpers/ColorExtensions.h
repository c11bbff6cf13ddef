#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace TamselExtra
{

/// Small operations on colours.
class ColorExtensions
{
  public:
    ColorExtensions() = delete;

    /// True when r, g and b match, and a too when withAlpha.
    static bool Compare(engine::Color32 c1, engine::Color32 c2, bool withAlpha = true)
    {
        return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b && (!withAlpha || c1.a == c2.a);
    }
    /// c with its alpha replaced.
    static engine::Color SetAlpha(engine::Color c, float a)
    {
        c.a = a;
        return c;
    }
};

} // namespace TamselExtra
