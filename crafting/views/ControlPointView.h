#pragma once

#include "engine/object/Component.h"

/// The marker of the point the tools work on.
class ControlPointView : public engine::Component
{
};
