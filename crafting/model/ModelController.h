#pragma once

#include "engine/object/Component.h"

/// The step machine of the crafted model; its state and steps come with the crafting work.
class ModelController : public engine::Component
{
};
