#pragma once

#include "engine/object/Component.h"

/// The shelves of the trophy room.
class TrophiesShelfController : public engine::Component
{
};
