#pragma once

namespace engine
{
class Graphic;
}

/// Extensions of the application core on interface objects.
class ObjectExtensions
{
  public:
    /// Sets the graphic's opacity to a (0..1), keeping its red, green and blue.
    static void SetAlpha(engine::Graphic& graphic, float a);
};
