#pragma once

#include "engine/content/Asset.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace NotificationSystem::Scripts
{

/// The notification manager's settings.
class NotificationConfig : public engine::Asset
{
  public:
    /// Minutes away after which a resume begins a new session.
    int endSessionTimer = 5;

    static void RegisterFields(engine::TypeBuilder<NotificationConfig>& t);
};

} // namespace NotificationSystem::Scripts
