#include "RenderAssets.h"

#include <vector>

namespace engine::render_detail
{
namespace
{
std::vector<uint64_t>& Ids()
{
    static std::vector<uint64_t> ids;
    return ids;
}
} // namespace

void TrackAsset(Object* asset)
{
    auto& ids = Ids();
    // Drop dead ids now and then so long runs do not grow the list without bound.
    if (ids.size() > 4096 && ids.size() % 4096 == 0)
        std::erase_if(ids, [](uint64_t id) { return !Object::IsAlive(id); });
    ids.push_back(asset->InstanceId());
}

void DestroyTrackedAssets()
{
    std::vector<uint64_t> ids;
    ids.swap(Ids());
    for (uint64_t id : ids)
        if (Object* o = Object::FindById(id))
            Object::DestroyImmediate(o);
}

} // namespace engine::render_detail
