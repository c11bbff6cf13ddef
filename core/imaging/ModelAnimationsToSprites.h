#pragma once

#include "engine/object/Component.h"

/// A development marker component without behaviour.
class ModelAnimationsToSprites : public engine::Component
{
};
