#pragma once

#include "engine/object/Component.h"

/// The base through which any of the four shops is addressed.
class BaseShopManager : public engine::Component
{
};
