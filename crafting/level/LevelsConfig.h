#pragma once

#include "engine/content/Asset.h"

/// The level list.
class LevelsConfig : public engine::Asset
{
};
