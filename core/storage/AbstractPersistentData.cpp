/*
 * Keeps a process-wide table from class name to factory, through which BinarySerializer recreates
 * records by the name found in a file.
 */
#include "core/storage/AbstractPersistentData.h"

#include <map>

namespace
{

std::map<std::string, AbstractPersistentData::Factory, std::less<>>& Factories()
{
    // Built on first use, so registration during static initialisation works whatever order the
    // source files start in.
    static std::map<std::string, AbstractPersistentData::Factory, std::less<>> factories;
    return factories;
}

} // namespace

void AbstractPersistentData::RegisterKind(const std::string& className, Factory factory)
{
    Factories()[className] = std::move(factory);
}

std::shared_ptr<AbstractPersistentData> AbstractPersistentData::Create(std::string_view className)
{
    const auto it = Factories().find(className);
    // A name registered with an empty factory counts as unknown.
    return it == Factories().end() || !it->second ? nullptr : it->second();
}

std::vector<std::string> AbstractPersistentData::RegisteredKinds()
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories())
        names.push_back(name);
    return names;
}
