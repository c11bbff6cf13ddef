#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/popups/Popup.h"

#include <string>
#include <typeinfo>
#include <vector>

/// The registry of the game screens: every direct child of its object with a Popup is a screen.
class PopupManager : public engine::Component
{
  public:
    /// Builds the registry once (each child's Popup, in child order, is listed and initialised), then
    /// opens defaultPopup when set. Later calls do nothing.
    void Init();

    /// The registered screen of type T (or derived from it); builds the registry first when needed.
    /// Null with the error "Cannot Find Popup" + the type name when there is none.
    template <typename T> T* GetPopup();

    static void RegisterFields(engine::TypeBuilder<PopupManager>& t);

    engine::Ref<Popup> defaultPopup;
    std::vector<engine::Ref<Popup>> listPopup;
    bool init = false;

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
    engine::Console::LogError("Cannot Find Popup" + SimpleTypeName<T>());
    return nullptr;
}
