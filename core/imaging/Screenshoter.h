#pragma once

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Screen sizes of devices, for tools that lay out for one.
class Screenshoter
{
  public:
    /// A device resolution in pixels and in density-independent units.
    struct Resolution
    {
        std::string name;
        int width = 0;
        int height = 0;
        int widthDp = 0;
        int heightDp = 0;

        static void RegisterFields(engine::TypeBuilder<Resolution>& t);
    };
};
