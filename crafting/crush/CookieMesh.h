#pragma once

namespace engine
{
class Mesh;
}

/// The mesh generators of the crush area: "FortuneCookie", the whole cookie (a folded crescent lying on
/// its side, the fold's groove on top, tips toward -x and +x), and "CookieShard", one broken piece (a
/// lumpy flattened chunk). Registered by RegisterCrushTypes.
class CookieMesh
{
  public:
    struct CookieSettings
    {
        /// Radius of the arc the crescent follows.
        float arcRadius = 0.32f;
        /// Half the angle the crescent spans, degrees.
        float halfAngle = 115.f;
        /// Thickest half-width of the body.
        float thickness = 0.2f;
        /// Depth of the fold's groove, a fraction of the local thickness.
        float groove = 0.35f;
        int rings = 40;
        int segments = 24;
    };
    struct ShardSettings
    {
        /// Half sizes of the chunk.
        float sizeX = 0.12f, sizeY = 0.06f, sizeZ = 0.1f;
        /// How much the surface bulges and dents (fraction of the size).
        float roughness = 0.25f;
        int seed = 1;
    };

    /// Null (with an error line) for bad settings.
    static engine::Mesh* CreateCookie(const CookieSettings& settings);
    static engine::Mesh* CreateShard(const ShardSettings& settings);
    static void RegisterGenerators();
};
