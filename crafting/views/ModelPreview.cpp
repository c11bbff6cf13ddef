/*
 * Clones a model template under this object and turns the object every frame, so the clone turns
 * with it. Until currentModel is set, by Setup or as a registered field, the paint colour and
 * pattern calls do nothing.
 */
#include "crafting/views/ModelPreview.h"

#include "core/locator/Globals.h"
#include "engine/content/Templates.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "screens/menu/PopupGame.h"
#include "screens/popups/PopupManager.h"

void ModelPreview::Setup(ModelView* modelTemplate)
{
    if (!modelTemplate)
        return;
    engine::SceneObject* copy =
        engine::Templates::Instantiate(*modelTemplate->GetSceneObject(), GetTransform());
    if (!copy)
        return;
    // Scale one replaces the template's own scale, while its local position is kept, now relative
    // to this object.
    copy->GetTransform()->SetLocalScale(engine::Vector3::One());
    copy->GetTransform()->SetLocalPosition(modelTemplate->GetTransform()->LocalPosition());
    currentModel = copy->GetComponent<ModelView>();
    if (currentModel)
        currentModel->Setup();
    // Reached only once a copy exists, so a null template or a failed copy opens no screen.
    if (Globals* globals = Globals::instance.Get())
        if (PopupManager* popups = globals->popupManager.Get())
            popups->GetPopup<PopupGame>()->Open();
}

void ModelPreview::SetPaintColor(const engine::Color& color)
{
    if (currentModel)
        currentModel->SetPaintColor(color);
}

void ModelPreview::SetPaintPatern(engine::Texture* texture)
{
    if (currentModel)
        currentModel->SetPartern(texture);
}

void ModelPreview::ShowPreviewStep(GameStep step)
{
    (void)step;
}

void ModelPreview::OnUpdate()
{
    // Scaling by the frame time makes the turn independent of the frame rate: 30 degrees per
    // second over a 0.02 s frame is 0.6 degrees.
    GetTransform()->Rotate(axis, speed * engine::Time::DeltaTime(), engine::Space::Self);
}

void ModelPreview::RegisterFields(engine::TypeBuilder<ModelPreview>& t)
{
    t.Field("perfectColor", &ModelPreview::perfectColor);
    t.Field("nothingColor", &ModelPreview::nothingColor);
    t.Field("speed", &ModelPreview::speed);
    t.Field("axis", &ModelPreview::axis);
    t.Field("currentModel", &ModelPreview::currentModel);
}
