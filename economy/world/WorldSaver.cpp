/*
 * Saves one world on application pause through a component kept across scene loads. Attach creates
 * or reuses it, while OnCreate and OnDestroy maintain the shared reference that Instance reads.
 */
#include "economy/world/WorldSaver.h"

#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"

namespace Velmar
{
namespace
{
engine::Ref<WorldSaver>& Saver()
{
    static engine::Ref<WorldSaver> saver;
    return saver;
}
} // namespace

void WorldSaver::RegisterFields(engine::TypeBuilder<WorldSaver>&) {}

WorldSaver* WorldSaver::Instance()
{
    return Saver().Get();
}

WorldSaver* WorldSaver::Attach(World* world)
{
    WorldSaver* saver = Instance();
    if (!saver)
    {
        engine::SceneObject* holder = engine::SceneObject::Create("WorldSaver");
        engine::SceneObject::KeepAcrossLoads(holder);
        saver = holder->AddComponent<WorldSaver>();
    }
    // Also runs for a reused saver, so the last attached world is the one saved.
    saver->world = world;
    return saver;
}

void WorldSaver::OnCreate()
{
    if (!Saver())
        Saver() = this;
}

void WorldSaver::OnDestroy()
{
    // A duplicate being destroyed must not clear the registered saver.
    if (Saver().Get() == this)
        Saver() = nullptr;
}

void WorldSaver::OnPause(bool paused)
{
    if (paused)
        if (World* saved = world.Get())
            saved->Save();
}

} // namespace Velmar
