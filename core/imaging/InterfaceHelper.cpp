/*
 * Supplies the untemplated parts of the interface lookup: the shared cache, the list of candidate
 * types and readable type names for the error lines.
 */
#include "core/imaging/InterfaceHelper.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::map<std::type_index, std::vector<const engine::TypeInfo*>>&
InterfaceHelper::InterfaceToComponentMapping()
{
    // One map serves every T. Map nodes do not move on insertion, so the vector references handed
    // out by TypesImplementing stay valid as other interfaces are added.
    static std::map<std::type_index, std::vector<const engine::TypeInfo*>> map;
    return map;
}

std::vector<const engine::TypeInfo*> InterfaceHelper::ComponentTypes()
{
    std::vector<const engine::TypeInfo*> out;
    const engine::TypeInfo* component = engine::TypeRegistry::TypeOf<engine::Component>();
    if (!component)
        return out;
    for (const engine::TypeInfo* type : engine::TypeRegistry::AllTypes())
        if (type != component && type->IsObjectType() && type->CanCreate() && type->IsA(*component))
            out.push_back(type);
    return out;
}

std::string InterfaceHelper::Demangled(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as deleter. If it fails, the
    // raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
