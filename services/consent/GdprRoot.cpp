#include "services/consent/GdprRoot.h"

#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"

namespace GDPR
{

engine::Ref<GdprRoot> GdprRoot::Instance;

void GdprRoot::OnCreate()
{
    if (Instance)
        return;
    Instance = this;
    if (!GetSceneObject()->Parent())
        engine::SceneObject::KeepAcrossLoads(GetSceneObject());
}

void GdprRoot::ShowPrivacySettings()
{
    engine::Console::Log("GdprRoot: the privacy settings window is not part of this build yet");
}

} // namespace GDPR
