#pragma once

namespace crafting
{

/// The crush area's registration list: the area, the press, the breakable cookie, the wish paper and
/// the cookie's mesh generators.
void RegisterCrushTypes();

} // namespace crafting
