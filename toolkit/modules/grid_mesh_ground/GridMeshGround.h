#pragma once

namespace TamselExtra::GridMeshGround
{

/// The module's namesake; it holds nothing.
class GridMeshGround
{
};

} // namespace TamselExtra::GridMeshGround
