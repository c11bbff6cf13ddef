#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{

/// Type names as the binary object-graph format spells them.
class NrbfTypeName
{
  public:
    /// Name of the runtime's core library, as written in the assembly-qualified names of system types.
    static constexpr const char* kCoreLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    /// "Type, Library".
    static std::string Qualified(std::string_view typeName, std::string_view library);
    /// A core-library type's assembly-qualified name ("System.Int32, mscorlib, ...").
    static std::string System(std::string_view typeName);
    /// A generic type's name: the name, a backtick, the argument count and the bracketed
    /// assembly-qualified arguments ("List`1[[System.Single, mscorlib, ...]]").
    static std::string Generic(std::string_view name, std::initializer_list<std::string> qualifiedArguments);
    /// The name up to its generic argument list or array brackets ("EventNumber`1[[...]]" gives
    /// "EventNumber`1").
    static std::string_view Base(std::string_view name);
    /// True when `pattern` is the full name or its base.
    static bool Matches(std::string_view pattern, std::string_view name);
};

} // namespace engine
