#pragma once

#include "crafting/tools/ToolView.h"

/// The spray tool of the paint step.
class SprayView : public ToolView
{
};
