#pragma once

#include "engine/object/Component.h"

/// The peel layer that reveals the pattern.
class PaperPeelView : public engine::Component
{
};
