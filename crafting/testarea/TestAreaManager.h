#pragma once

#include "engine/object/Component.h"

/// Opens and runs the level's test area.
class TestAreaManager : public engine::Component
{
};
