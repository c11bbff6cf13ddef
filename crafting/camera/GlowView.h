#pragma once

#include "engine/object/Component.h"

/// The glow effect view of the play camera.
class GlowView : public engine::Component
{
};
