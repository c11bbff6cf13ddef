#pragma once

#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

/// Finds the scene components that implement an interface. The component types implementing each
/// interface are worked out once per interface, from the registered creatable component types.
class InterfaceHelper
{
  public:
    /// The registered component types that implement T, in registration order (built on first use).
    template <typename T> static const std::vector<const engine::TypeInfo*>& TypesImplementing()
    {
        auto& map = InterfaceToComponentMapping();
        const auto key = std::type_index(typeid(T));
        if (auto it = map.find(key); it != map.end())
            return it->second;
        std::vector<const engine::TypeInfo*> types;
        for (const engine::TypeInfo* type : ComponentTypes())
            if (auto prototype = type->CreateObject(); prototype && dynamic_cast<T*>(prototype.get()))
                types.push_back(type);
        return map.emplace(key, std::move(types)).first->second;
    }

    /// The active scene components implementing T, batched per implementing type in type order
    /// (firstOnly: at most one of each type); nothing, with the error line "No descendants found for
    /// type " + T, when no component type implements T.
    template <typename T> static std::optional<std::vector<T*>> FindObjects(bool firstOnly)
    {
        const auto& types = TypesImplementing<T>();
        if (types.empty())
        {
            engine::Console::LogError("No descendants found for type " + Demangled(typeid(T)));
            return std::nullopt;
        }
        std::vector<T*> result;
        const auto components = engine::SceneObject::FindObjectsOfType<engine::Component>(false);
        for (const engine::TypeInfo* type : types)
        {
            for (engine::Component* component : components)
            {
                if (!type->IsInstance(*component))
                    continue;
                T* typed = dynamic_cast<T*>(component);
                if (!typed)
                {
                    engine::Console::LogError("Unable to cast '" + type->Name() + "' to '" +
                                              Demangled(typeid(T)) + "'");
                    continue;
                }
                result.push_back(typed);
                if (firstOnly)
                    break;
            }
        }
        return result;
    }

  private:
    static std::map<std::type_index, std::vector<const engine::TypeInfo*>>& InterfaceToComponentMapping();
    static std::vector<const engine::TypeInfo*> ComponentTypes();
    static std::string Demangled(const std::type_info& type);
};
