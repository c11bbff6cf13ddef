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
    /// Sets `function` to the library's function `name`; false with the missing name in `error`.
    template <typename Function>
    static bool Resolve(Function*& function, void* library, const std::string& file, const char* name,
                        std::string& error)
    {
        function = reinterpret_cast<Function*>(Find(library, name));
        if (!function)
            error = "the library " + file + " has no " + name;
        return function != nullptr;
    }
};

} // namespace engine
