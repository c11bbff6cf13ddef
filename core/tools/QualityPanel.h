#pragma once

#include "engine/object/Component.h"

/// Marks the quality panel inside a debug canvas (the object ToggleQuality flips).
class QualityPanel : public engine::Component
{
};
