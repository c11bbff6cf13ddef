#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/popups/Popup.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

/// The registry of the game screens: every direct child of its object with a Popup is a screen. Each
/// time it is enabled (every main scene load) it runs the chest schedule.
class PopupManager : public engine::Component
{
  public:
    /// Builds the registry once (each child's Popup, in child order, is listed and initialised), then
    /// opens defaultPopup when set. Later calls do nothing.
    void Init();

    /// The registered screen of type T (or derived from it); builds the registry first when needed.
    /// Throws std::runtime_error "Cannot Find Popup" + the type name when there is none: a scene
    /// layout fault, so the caller's operation is abandoned.
    template <typename T> T* GetPopup();

    /// After a level result: opens the chest or the chest room when the level index matches their
    /// settings and nothing was opened at that index yet. A step setting of zero or less never
    /// matches (warned).
    void ChestSchedule();

    static void RegisterFields(engine::TypeBuilder<PopupManager>& t);

    engine::Ref<Popup> defaultPopup;
    std::vector<engine::Ref<Popup>> listPopup;
    bool init = false;

  protected:
    void OnEnable() override;

  private:
    template <typename T> static std::string SimpleTypeName()
    {
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf<T>();
        return type ? type->Name() : typeid(T).name();
    }
};

template <typename T> T* PopupManager::GetPopup()
{
    if (!init)
        Init();
    for (const auto& popup : listPopup)
        if (T* found = dynamic_cast<T*>(popup.Get()))
            return found;
    throw std::runtime_error("Cannot Find Popup" + SimpleTypeName<T>());
}
