#pragma once

#include <string>

namespace engine
{

/// Libraries opened at run time by file name, for the ones most runs never need: opened on first
/// use they cost nothing at process start.
class SharedLibrary
{
  public:
    /// Opens the library for the rest of the process (names stay local to it); null with the reason
    /// in `error`.
    static void* Open(const std::string& file, std::string* error);
    /// The address of a function of an opened library, or null.
    static void* Find(void* library, const char* name);
};

/// Fills every function pointer of a table from one library; false with the missing name in `error`.
#define ENGINE_RESOLVE_FUNCTION(table, library, file, name, error)                                           \
    (((table).name =                                                                                         \
          reinterpret_cast<decltype((table).name)>(::engine::SharedLibrary::Find(library, #name)))           \
         ? true                                                                                              \
         : ((error) = "the library " + std::string(file) + " has no " #name, false))

} // namespace engine
