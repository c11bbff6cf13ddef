#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

/// Shows the peel hint only while a pattern other than the default one is chosen.
class PellThePaintView : public engine::Component
{
  public:
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<PellThePaintView>& t);

    engine::Ref<engine::SceneObject> hand;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

  private:
    int m_listener = 0;
};
