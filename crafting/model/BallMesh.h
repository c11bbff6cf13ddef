#pragma once

#include <string>

namespace engine
{
class Mesh;
}

/// The crafted balls: a latitude-longitude grid (poles on the y axis) shaped by a few parameters, so
/// that each level's ball has a silhouette of its own. u runs once around the up axis with the angle
/// atan2(x, z) (u = 0.5 faces +z), v from the bottom pole (0) to the top (1); the seam column is
/// doubled so u never wraps inside a triangle.
class BallMesh
{
  public:
    struct Settings
    {
        /// Radius at the equator, model units.
        float radius = 0.5f;
        /// Height over width: below 1 flattened, above 1 stretched along y.
        float height = 1.f;
        /// Exponent of the silhouette: 2 round, higher toward a rounded box, lower toward a diamond.
        float squareness = 2.f;
        /// Egg shape: the top's width relative to the bottom's (-0.5 .. 0.5; positive widens the top).
        float taper = 0.f;
        /// Bulges around the equator (0 none), their depth as a share of the radius, and how many
        /// degrees they turn from the bottom to the top.
        int lobes = 0;
        float lobeDepth = 0.f;
        float twist = 0.f;
        /// Grooves: along `seams` meridians, along the panel edges (PaperBallPanels) and
        /// around `belts` latitudes; depth as a share of the radius, width in radians.
        int seams = 0;
        int belts = 0;
        float seamDepth = 0.03f;
        float seamWidth = 0.05f;
        /// Panel layout of PaperBallPanels: "Cube" (six panels), "Octa" (eight) or "Tennis" (two).
        std::string panels;
        /// How much the panels swell between their seams, share of the radius.
        float puff = 0.f;
        /// Grid size: rings from pole to pole and segments around; (rings + 1) x (segments + 1)
        /// vertices, 10,125 by default.
        int rings = 80;
        int segments = 124;
    };

    /// A new mesh with normals and uv0; null (with an error line) for a grid under 3 x 3 or a
    /// radius that is not positive.
    static engine::Mesh* Create(const Settings& settings);
    /// The generators "PaperBall" and "PaperBallPanels", both reading every Settings field by its name.
    static void RegisterGenerators();
};
