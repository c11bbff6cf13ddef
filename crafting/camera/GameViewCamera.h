#pragma once

#include "engine/object/Component.h"

/// The camera rig of play.
class GameViewCamera : public engine::Component
{
};
