#include "screens/shop/ColorData.h"

engine::Sprite* ColorData::Avatar()
{
    if (engine::Sprite* cached = cachedAvatar.Get())
        return cached;
    // Alpha is forced to 1, so a colour stored with alpha 0 still fills the icon opaquely.
    const engine::Color paint{color.r, color.g, color.b, 1.f};
    // A failed build leaves null here, so the next call tries again.
    cachedAvatar = MakeFilledIcon([paint](size_t) { return paint; });
    return cachedAvatar.Get();
}

void ColorData::RegisterFields(engine::TypeBuilder<ColorData>& t)
{
    t.Field("color", &ColorData::color);
    t.Field("cachedAvatar", &ColorData::cachedAvatar);
}
