#include "toolkit/helpers/LayerMaskUtils.h"

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"

#include <cstdint>

namespace TamselExtra
{

std::vector<int> LayerMaskUtils::GetMaskLayers(int mask)
{
    std::vector<int> out;
    const auto bits = static_cast<uint32_t>(mask);
    for (int i = 0; i < 32; ++i)
        if ((bits >> i) & 1u)
            out.push_back(i);
    return out;
}

std::vector<std::string> LayerMaskUtils::GetMaskNames(int mask)
{
    std::vector<std::string> out;
    for (int layer : GetMaskLayers(mask))
        out.push_back(engine::Layers::LayerToName(layer));
    return out;
}

int LayerMaskUtils::GetCollisionMask(int layer)
{
    uint32_t mask = 0;
    for (int j = 0; j < 32; ++j)
        if (!engine::Physics::GetIgnoreLayerCollision(layer, j))
            mask |= 1u << j;
    return static_cast<int>(mask);
}

int LayerMaskUtils::GetCollisionMask2D(int layer)
{
    uint32_t mask = 0;
    for (int j = 0; j < 32; ++j)
        if (!engine::Physics2D::GetIgnoreLayerCollision(layer, j))
            mask |= 1u << j;
    return static_cast<int>(mask);
}

} // namespace TamselExtra
