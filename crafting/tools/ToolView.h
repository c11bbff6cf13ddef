#pragma once

#include "engine/object/Component.h"

/// A crafting tool shown in its step (the hammer and the sandpaper).
class ToolView : public engine::Component
{
};
