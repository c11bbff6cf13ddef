/*
 * Exposes the remote-configuration switch both as a stored field and through its getter.
 */
#include "services/remote_config/FirebaseConfig.h"

void FirebaseConfig::RegisterFields(engine::TypeBuilder<FirebaseConfig>& t)
{
    t.Field("m_isRemoteConfigEnable", &FirebaseConfig::m_isRemoteConfigEnable);
    t.Property("IsRemoteConfigEnable", &FirebaseConfig::IsRemoteConfigEnable);
}
