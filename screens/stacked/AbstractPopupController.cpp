/*
 * Finds popups by type, hands them to the PopupContainer on the same object, and passes the
 * container's phase calls on to content and code listeners. OnCreate fills the type map, so it has
 * to run before a popup can be shown by type. Show looks the type up, clones the popup if it is
 * already stacked, and leaves the showing to the container. The phase methods all end in Raise.
 * Two static slots hold the controller created last and the scene's PopupController.
 */
#include "screens/stacked/AbstractPopupController.h"

#include "engine/content/Templates.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "screens/stacked/Popup.h"

#include <algorithm>

namespace
{

// A static inside a function is built on the first call, so the slot is ready however early it is
// used.
engine::Ref<AbstractPopupController>& AnyControllerSlot()
{
    static engine::Ref<AbstractPopupController> any;
    return any;
}

engine::Ref<PopupController>& InstanceSlot()
{
    static engine::Ref<PopupController> instance;
    return instance;
}

/// Marks a popup built from a template under the controller.
constexpr const char* TemplateInstanceSuffix = " (Template)";

} // namespace

AbstractPopupController* AbstractPopupController::AnyController()
{
    // Null until a first controller has run OnCreate.
    return AnyControllerSlot().Get();
}

PopupController* PopupController::Instance()
{
    engine::Ref<PopupController>& slot = InstanceSlot();
    // If the search finds nothing the slot stays empty, and the next call searches again.
    if (!slot.Get())
        slot = engine::Ref<PopupController>(engine::SceneObject::FindObjectOfType<PopupController>(true));
    return slot.Get();
}

PopupContainer* AbstractPopupController::Container()
{
    // Looked up again on each call until a container is found on this object.
    if (!m_container.Get())
        m_container = engine::Ref<PopupContainer>(GetComponent<PopupContainer>());
    return m_container.Get();
}

Velmar::Popup* AbstractPopupController::PopupOf(const engine::TypeInfo* type) const
{
    const auto it = m_type2Popup.find(type);
    return it == m_type2Popup.end() ? nullptr : it->second.Get();
}

void AbstractPopupController::Register(const engine::TypeInfo* type, Velmar::Popup* popup)
{
    // A later registration for the same type replaces the earlier one. Null types and popups are
    // dropped here, so callers need not check, and a lookup with a null type finds nothing.
    if (type && popup)
        m_type2Popup[type] = engine::Ref<Velmar::Popup>(popup);
}

// Registers popups from three sources in order: the controller's own members, the popups list,
// then the templates. Where two serve the same type, the later source wins.
void AbstractPopupController::OnCreate()
{
    // Overwrites the slot, which is what makes the controller created last the one AnyController
    // returns.
    AnyControllerSlot() = engine::Ref<AbstractPopupController>(this);
    if (PopupContainer* container = Container())
        container->SetListener(this);

    // Popup members of the controller's own type, under their declared types.
    const engine::TypeInfo* popupType = TypeOf<Velmar::Popup>();
    // A controller whose type is not registered has no member list to walk; its other two sources
    // still work.
    if (const engine::TypeInfo* own = engine::TypeRegistry::TypeOf(*this); own && popupType)
    {
        for (const engine::MemberInfo* member : own->Members())
        {
            if (member->Kind() != engine::MemberKind::Field && member->Kind() != engine::MemberKind::Property)
                continue;
            const engine::TypeInfo* declared = member->Type().Type();
            // Keeps only readable, non-static object references whose declared type is a popup
            // type.
            if (member->Type().kind != engine::ValueKind::ObjectRef || !declared ||
                !declared->IsA(*popupType) || !member->CanRead() || member->IsStatic())
                continue;
            engine::Value value;
            if (!engine::TypeRegistry::TryGetMember(*this, member->Name(), value))
                continue;
            // The value carries an object id, not a pointer. An id that leads to no popup casts to
            // null, which Register ignores.
            if (const auto* ref = value.Get<engine::Value::ObjectRef>())
                Register(declared, dynamic_cast<Velmar::Popup*>(engine::Object::FindById(ref->id)));
        }
    }
    // Here the popup's actual type is the key, whereas a member above counts under its declared
    // type.
    for (const engine::Ref<Velmar::Popup>& p : popups)
        if (Velmar::Popup* popup = p.Get())
            Register(engine::TypeRegistry::TypeOf(*popup), popup);

    engine::Transform* parent = Container() ? Container()->GetTransform() : GetTransform();
    for (const engine::TemplateRef& t : popupTemplates)
    {
        engine::SceneObject* built = t.Instantiate(parent);
        Velmar::Popup* popup = built ? built->GetComponent<Velmar::Popup>() : nullptr;
        if (!popup)
        {
            engine::Console::LogError(
                engine::Format("{0}: template {1} holds no popup", GetSceneObject()->Name(), t.Name()));
            // One bad template does not stop the ones after it from being built.
            continue;
        }
        built->SetName(built->Name() + TemplateInstanceSuffix);
        // Hidden before OnInstantiate, and registered only after it, so a lookup by type finds a
        // popup that has been through that call.
        built->SetActive(false);
        popup->OnInstantiate();
        Register(engine::TypeRegistry::TypeOf(*popup), popup);
    }
}

// Shows the popup registered for a type. The map is left as it is, so a clone made here is not
// what the next call for that type finds.
void AbstractPopupController::Show(const engine::TypeInfo* type, bool animated, const engine::Value& data,
                                   bool dismissCurrent, bool pauseCurrent)
{
    Velmar::Popup* popup = PopupOf(type);
    PopupContainer* container = Container();
    // A missing popup and a missing container share this message, which names the type, the object
    // and the controller's type.
    if (!popup || !container)
    {
        const engine::TypeInfo* own = engine::TypeRegistry::TypeOf(*this);
        engine::Console::LogError(engine::Format(
            "No popup of type {0} found on {1} ({2})", type ? type->Name() : std::string("(unregistered)"),
            GetSceneObject()->Name(), own ? own->Name() : std::string("AbstractPopupController")));
        return;
    }
    const auto& stack = container->Popups();
    // Compares by identity and looks for the registered popup only; clones of it on the stack do
    // not count.
    const bool stacked =
        std::any_of(stack.begin(), stack.end(),
                    [popup](const engine::Ref<Velmar::Popup>& p) { return p.Get() == popup; });
    if (stacked)
    {
        // The type keeps its scene popup; the clone serves this one showing.
        engine::SceneObject* clone =
            engine::Templates::Instantiate(*popup->GetSceneObject(), container->GetTransform());
        Velmar::Popup* copy = clone ? clone->GetComponent<Velmar::Popup>() : nullptr;
        if (!copy)
            return;
        // Marks the copy as a clone before the container receives it. A popup named "Info" gives a
        // copy named "Info(Instance)".
        copy->SetIsInstance(true);
        clone->SetName(popup->GetSceneObject()->Name() + "(Instance)");
        popup = copy;
    }
    container->Show(popup, animated, data, dismissCurrent, pauseCurrent);
}

// Takes the popup as given: it needs no registration, and no clone is made.
void AbstractPopupController::Show(Velmar::Popup* popup, bool animated, const engine::Value& data,
                                   bool dismissCurrent, bool pauseCurrent)
{
    if (!popup)
        return;
    if (PopupContainer* container = Container())
        container->Show(popup, animated, data, dismissCurrent, pauseCurrent);
}

void AbstractPopupController::SimpleShow(std::string typeName)
{
    // A name that yields no type ends in the error log of Show, with "(unregistered)" in the
    // type's place.
    Show(engine::TypeRegistry::FindType(typeName), true, engine::Value(), true, true);
}

void AbstractPopupController::DismissAll(bool anim)
{
    for (const engine::Ref<Velmar::Popup>& p : popups)
        if (Velmar::Popup* popup = p.Get())
            popup->Dismiss(anim, 0.2f);
}

void AbstractPopupController::OnUpdate()
{
    // Acts on the frame in which the key goes down, and only if dismissPopupByBackey is set.
    if (!dismissPopupByBackey || !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    PopupContainer* container = Container();
    Velmar::Popup* current = container ? container->Current() : nullptr;
    // A current popup that does not allow the key swallows it: nothing closes, and
    // OnNoPopupToDismiss is not called.
    if (!current)
        OnNoPopupToDismiss();
    else if (current->dismissByBackey)
        current->Dismiss(true, 0.2f);
}

// Runs the listeners bound in content first, then those in code, which also get the phase name and
// the popup.
void AbstractPopupController::Raise(std::string_view phase, const PopupEvent& event,
                                    PopupContainer* container, Velmar::Popup* popup)
{
    event.Invoke(container);
    m_phaseRaised.Raise(phase, container, popup);
}

void AbstractPopupController::OnBeginShow(PopupContainer* container, Velmar::Popup* popup)
{
    Raise("onBeginShow", events.onBeginShow, container, popup);
}

void AbstractPopupController::OnShown(PopupContainer* container, Velmar::Popup* popup)
{
    Raise("onShown", events.onShown, container, popup);
}

void AbstractPopupController::OnPaused(PopupContainer* container, Velmar::Popup* popup)
{
    Raise("onPaused", events.onPaused, container, popup);
}

void AbstractPopupController::OnResumed(PopupContainer* container, Velmar::Popup* popup)
{
    Raise("onResumed", events.onResumed, container, popup);
}

void AbstractPopupController::OnResumedActive(PopupContainer* container, Velmar::Popup* popup)
{
    Raise("onResumedActive", events.onResumedActive, container, popup);
}

void AbstractPopupController::OnBeginDismiss(PopupContainer* container, Velmar::Popup* popup)
{
    Raise("onBeginDismiss", events.onBeginDismiss, container, popup);
}

void AbstractPopupController::OnDismissed(PopupContainer* container, Velmar::Popup* popup)
{
    Raise("onDismissed", events.onDismissed, container, popup);
}

// Each name equals the phase string passed to Raise, so content and code speak of a phase by the
// same word.
void AbstractPopupController::Events::RegisterFields(engine::TypeBuilder<Events>& t)
{
    t.Field("onBeginShow", &Events::onBeginShow);
    t.Field("onShown", &Events::onShown);
    t.Field("onPaused", &Events::onPaused);
    t.Field("onResumed", &Events::onResumed);
    t.Field("onResumedActive", &Events::onResumedActive);
    t.Field("onBeginDismiss", &Events::onBeginDismiss);
    t.Field("onDismissed", &Events::onDismissed);
}

void AbstractPopupController::RegisterFields(engine::TypeBuilder<AbstractPopupController>& t)
{
    t.Field("dismissPopupByBackey", &AbstractPopupController::dismissPopupByBackey);
    t.Field("earlyPopupInstantiation", &AbstractPopupController::earlyPopupInstantiation);
    t.Field("popups", &AbstractPopupController::popups);
    t.Field("popupTemplates", &AbstractPopupController::popupTemplates);
    t.Field("events", &AbstractPopupController::events);
    // Bound as methods so that content, such as a button, can call them by name.
    t.Method("DismissAll", &AbstractPopupController::DismissAll);
    t.Method("SimpleShow", &AbstractPopupController::SimpleShow);
}
