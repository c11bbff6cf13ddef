#pragma once

#include "engine/object/Component.h"

/// The outline drawn around the model.
class OutlineView : public engine::Component
{
};
