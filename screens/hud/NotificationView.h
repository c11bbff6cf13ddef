#pragma once

#include "engine/object/Component.h"

/// The HUD's notices.
class NotificationView : public engine::Component
{
};
