#include "engine/content/Asset.h"

#include "engine/content/Resources.h"

namespace engine
{

void Asset::DestroyNow()
{
    // Resources owns loaded assets: it must forget this one before it goes.
    Resources::Forget(*this);
    delete this;
}

} // namespace engine
