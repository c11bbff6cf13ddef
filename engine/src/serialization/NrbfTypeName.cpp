/*
 * Builds type name strings, joining names to libraries and generic names to their arguments, and
 * compares them with or without the part from the first bracket on.
 */
#include "engine/serialization/NrbfTypeName.h"

namespace engine
{

std::string NrbfTypeName::Qualified(std::string_view typeName, std::string_view library)
{
    std::string out(typeName);
    out += ", ";
    out += library;
    return out;
}

std::string NrbfTypeName::System(std::string_view typeName)
{
    return Qualified(typeName, kCoreLibrary);
}

// Each argument is copied unchanged into its own brackets, so it must arrive qualified: name L
// with A and B gives L`2[[A],[B]].
std::string NrbfTypeName::Generic(std::string_view name,
                                  std::initializer_list<std::string> qualifiedArguments)
{
    std::string out(name);
    out += '`';
    out += std::to_string(qualifiedArguments.size());
    out += '[';
    bool first = true;
    for (const std::string& argument : qualifiedArguments)
    {
        if (!first)
            out += ',';
        first = false;
        out += '[';
        out += argument;
        out += ']';
    }
    out += ']';
    return out;
}

std::string_view NrbfTypeName::Base(std::string_view name)
{
    const size_t bracket = name.find('[');
    return bracket == std::string_view::npos ? name : name.substr(0, bracket);
}

// A pattern without brackets accepts a name with whatever arguments; one with brackets must equal
// the whole name.
bool NrbfTypeName::Matches(std::string_view pattern, std::string_view name)
{
    return pattern == name || pattern == Base(name);
}

} // namespace engine
