#pragma once

#include "toolkit/collections/IdentifierImplementation.h"

namespace TamselExtra
{

/// Keeps name-identifier implementations apart from the other identifier kinds.
struct NameIDKind;

/// Reads and writes the name identifier of objects of one type; `NameIDImplementation<>` is the base.
template <typename T = void> using NameIDImplementation = IdentifierImplementation<NameIDKind, T>;

} // namespace TamselExtra
