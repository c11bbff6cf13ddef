/*
 * Destroys the whole scene object rather than just this component; OnStart takes the same path
 * when destroyOnStart is set.
 */
#include "core/locator/SelfDestroyer.h"

#include "engine/object/SceneObject.h"

void SelfDestroyer::Destroy()
{
    engine::Object::Destroy(GetSceneObject());
}

void SelfDestroyer::OnStart()
{
    if (destroyOnStart)
        Destroy();
}

void SelfDestroyer::RegisterFields(engine::TypeBuilder<SelfDestroyer>& t)
{
    t.Field("destroyOnStart", &SelfDestroyer::destroyOnStart);
    t.Method("Destroy", &SelfDestroyer::Destroy);
}
