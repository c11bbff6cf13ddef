/*
 * Keeps a 32-by-32 bit table saying which layers collide, offers ignoring and querying a pair of
 * layers, and registers the collider types, base class first.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "physics2d/Contacts2D.h"

#include <array>

namespace engine
{
namespace
{
// Row i holds bit j when layers i and j collide.
std::array<uint32_t, 32>& Rows()
{
    // Built on first use with every bit set, so all layers collide until told otherwise.
    static std::array<uint32_t, 32> rows = []
    {
        std::array<uint32_t, 32> r;
        r.fill(0xFFFFFFFFu);
        return r;
    }();
    return rows;
}

bool Valid(int layer)
{
    return layer >= 0 && layer < 32;
}
} // namespace

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (!Valid(layerA) || !Valid(layerB))
    {
        Console::LogError("Physics2D::IgnoreLayerCollision: layers are 0..31");
        return;
    }
    // Both rows change so the table stays symmetric: ignoring 1 and 3 clears bit 3 of row 1 and
    // bit 1 of row 3.
    const auto set = [ignore](uint32_t& row, int bit)
    { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
    set(Rows()[layerA], layerB);
    set(Rows()[layerB], layerA);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB)
{
    // A layer outside 0..31 counts as not ignored.
    if (!Valid(layerA) || !Valid(layerB))
        return false;
    return !((Rows()[layerA] >> layerB) & 1u);
}

void Physics2D::Reset()
{
    Rows().fill(0xFFFFFFFFu);
    contacts2d::Reset();
}

void RegisterPhysics2DTypes()
{
    TypeRegistry::Register<Collider2D, Component>("Collider2D", &Collider2D::RegisterFields);
    TypeRegistry::Register<BoxCollider2D, Collider2D>("BoxCollider2D", &BoxCollider2D::RegisterFields);
}

} // namespace engine
