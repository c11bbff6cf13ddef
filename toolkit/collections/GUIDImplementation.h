#pragma once

#include "toolkit/collections/IdentifierImplementation.h"

namespace TamselExtra
{

/// Keeps generated-identifier implementations apart from the other identifier kinds.
struct GUIDKind;

/// Reads and writes the generated identifier of objects of one type; `GUIDImplementation<>` is the base.
template <typename T = void> using GUIDImplementation = IdentifierImplementation<GUIDKind, T>;

} // namespace TamselExtra
