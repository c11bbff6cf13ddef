#pragma once

#include "economy/parameters/HandlerList.h"

namespace Velmar
{

class IParameter;

/// The change event of a parameter node; handlers get the node that raises it (rules: HandlerList).
using ChangedEvent = HandlerList<IParameter&>;

} // namespace Velmar
