#pragma once

#include "engine/object/Component.h"

/// The area where the level's model is previewed.
class PreviewArea : public engine::Component
{
};
