#pragma once

#include "engine/object/Object.h"

namespace engine::render_detail
{

/// Remembers a render asset so Graphics::Reset can destroy it if it is still alive.
void TrackAsset(Object* asset);
/// Destroys every tracked asset that is still alive.
void DestroyTrackedAssets();

} // namespace engine::render_detail
