#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class World;

/// Saves the booted world whenever the application pauses (quitting pauses first). Kept across scene
/// loads; the world's boot creates it. A failed save is logged by the world and simply tried again at
/// the next pause.
class WorldSaver : public engine::Component
{
  public:
    static constexpr const char* FullName = "Velmar.WorldSaver";

    /// The saver of the process, or null.
    static WorldSaver* Instance();
    /// The saver (created and kept across loads on first use), now saving `world`.
    static WorldSaver* Attach(World* world);

    /// The world saved on pause.
    engine::Ref<World> world;

    void OnPause(bool paused) override;

    static void RegisterFields(engine::TypeBuilder<WorldSaver>& t);

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Velmar
