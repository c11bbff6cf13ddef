/*
 * Packs a colour or a vector into one array, slot 0 holding r or x and slot 3 holding a or w.
 */
#include "core/save/CustomVector4.h"

CustomVector4::CustomVector4(const engine::Color& color) : customVector4{color.r, color.g, color.b, color.a}
{
}

CustomVector4::CustomVector4(const engine::Vector4& vector)
    : customVector4{vector.x, vector.y, vector.z, vector.w}
{
}

engine::Color CustomVector4::GetColor() const
{
    return engine::Color(customVector4[0], customVector4[1], customVector4[2], customVector4[3]);
}

engine::Color CustomVector4::GetVector4() const
{
    return GetColor();
}
