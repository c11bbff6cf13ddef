#pragma once

#include "engine/object/Component.h"

/// A scene component with empty hooks, kept so that scenes naming it still load.
class LocaleListener : public engine::Component
{
};
