/*
 * Fetches the key table through the resource loader on demand, holds it in one file-level
 * reference, and answers membership by a linear scan.
 */
#include "core/config/Keys.h"

#include "engine/content/Resources.h"
#include "engine/object/Ref.h"

#include <algorithm>

namespace
{
engine::Ref<Keys> g_instance;
}

Keys* Keys::Instance()
{
    if (!g_instance)
        g_instance = engine::Resources::Load<Keys>(PATH);
    return g_instance.Get();
}

bool Keys::Contains(std::string_view key) const
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Keys::RegisterFields(engine::TypeBuilder<Keys>& t)
{
    t.Field("keys", &Keys::keys);
}
