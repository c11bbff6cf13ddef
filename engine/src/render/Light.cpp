/*
 * Keeps enabled lights in one shared list, in the order they were enabled, beside a shared ambient
 * colour. Main returns the front of that list, or null when it is empty.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine
{
namespace
{
std::vector<Light*>& EnabledList()
{
    static std::vector<Light*> list;
    return list;
}
Color& Ambient()
{
    static Color c{0.2f, 0.2f, 0.2f, 1.f};
    return c;
}
} // namespace

Light::~Light()
{
    // Without this, a light destroyed while still listed would leave a dangling pointer.
    std::erase(EnabledList(), this);
}
void Light::OnEnable()
{
    EnabledList().push_back(this);
}
void Light::OnDisable()
{
    std::erase(EnabledList(), this);
}
Light* Light::Main()
{
    return EnabledList().empty() ? nullptr : EnabledList().front();
}
Color Light::AmbientColor()
{
    return Ambient();
}
void Light::SetAmbientColor(const Color& color)
{
    Ambient() = color;
}

} // namespace engine
