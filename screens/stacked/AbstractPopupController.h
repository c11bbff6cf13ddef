#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/stacked/PopupContainer.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TypeInfo;
template <typename T> class TypeBuilder;
} // namespace engine

namespace Velmar
{
class Popup;
}

/// Knows the stacked popups by type, clones a scene popup that is already stacked, and raises one
/// scene event per phase. Sits on the container's object; the popups are its children (or
/// templates built under it).
class AbstractPopupController : public engine::Component, public PopupContainer::IListener
{
  public:
    /// A phase event as bound in content. Scene events carry one argument, so content calls get the
    /// container; code that needs the popup too listens to PhaseRaised.
    using PopupEvent = engine::SceneEvent<PopupContainer*>;

    struct Events
    {
        PopupEvent onBeginShow;
        PopupEvent onShown;
        PopupEvent onPaused;
        PopupEvent onResumed;
        PopupEvent onResumedActive;
        PopupEvent onBeginDismiss;
        PopupEvent onDismissed;

        static void RegisterFields(engine::TypeBuilder<Events>& t);
    };

    bool dismissPopupByBackey = false;
    bool earlyPopupInstantiation = true;
    /// Further popups of the scene, registered under their own types.
    std::vector<engine::Ref<Velmar::Popup>> popups;
    /// Popup templates, built under the container when the controller is created (templates carry no
    /// type until they are built) and registered under the type of the built popup.
    std::vector<engine::TemplateRef> popupTemplates;
    Events events;

    /// The controller created last; popups of other screens open through it.
    static AbstractPopupController* AnyController();

    PopupContainer* Container();
    /// The popup that serves a type, or null.
    Velmar::Popup* PopupOf(const engine::TypeInfo* type) const;

    template <typename T>
    void Show(bool animated, const engine::Value& data, bool dismissCurrent, bool pauseCurrent)
    {
        Show(TypeOf<T>(), animated, data, dismissCurrent, pauseCurrent);
    }
    void Show(const engine::TypeInfo* type, bool animated, const engine::Value& data, bool dismissCurrent,
              bool pauseCurrent);
    void Show(Velmar::Popup* popup, bool animated, const engine::Value& data, bool dismissCurrent,
              bool pauseCurrent);
    /// For buttons of other documents, which cannot name the popup: shows the popup of the registered
    /// type name as the popup's own SimpleShow does (animated, over the current one, which closes).
    void SimpleShow(std::string typeName);
    /// Dismiss(anim, 0.2) on every element of popups (not on the stack).
    void DismissAll(bool anim);

    void OnBeginShow(PopupContainer* container, Velmar::Popup* popup) override;
    void OnShown(PopupContainer* container, Velmar::Popup* popup) override;
    void OnPaused(PopupContainer* container, Velmar::Popup* popup) override;
    void OnResumed(PopupContainer* container, Velmar::Popup* popup) override;
    void OnResumedActive(PopupContainer* container, Velmar::Popup* popup) override;
    void OnBeginDismiss(PopupContainer* container, Velmar::Popup* popup) override;
    void OnDismissed(PopupContainer* container, Velmar::Popup* popup) override;
    virtual void OnNoPopupToDismiss() {}

    /// Every phase with its name ("onBeginShow", ...), the container and the popup.
    engine::MulticastEvent<std::string_view, PopupContainer*, Velmar::Popup*>& PhaseRaised()
    {
        return m_phaseRaised;
    }

    static void RegisterFields(engine::TypeBuilder<AbstractPopupController>& t);

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    template <typename T> static const engine::TypeInfo* TypeOf();
    void Register(const engine::TypeInfo* type, Velmar::Popup* popup);
    void Raise(std::string_view phase, const PopupEvent& event, PopupContainer* container,
               Velmar::Popup* popup);

    std::map<const engine::TypeInfo*, engine::Ref<Velmar::Popup>> m_type2Popup;
    engine::Ref<PopupContainer> m_container;
    engine::MulticastEvent<std::string_view, PopupContainer*, Velmar::Popup*> m_phaseRaised;
};

/// The scene's controller.
class PopupController : public AbstractPopupController
{
  public:
    /// The first controller of the scene, looked up on first use and kept.
    static PopupController* Instance();
    void OnNoPopupToDismiss() override {}
};

#include "engine/content/TypeRegistry.h"

template <typename T> const engine::TypeInfo* AbstractPopupController::TypeOf()
{
    return engine::TypeRegistry::TypeOf<T>();
}
