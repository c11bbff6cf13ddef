#pragma once

#include "engine/object/Component.h"

/// The level flow of the main scene.
class GameManager : public engine::Component
{
};
