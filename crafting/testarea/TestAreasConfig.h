#pragma once

#include "engine/content/Asset.h"

/// The table from level ids to test-area templates.
class TestAreasConfig : public engine::Asset
{
};
