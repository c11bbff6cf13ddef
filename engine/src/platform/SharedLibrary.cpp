#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine
{

void* SharedLibrary::Open(const std::string& file, std::string* error)
{
    // RTLD_LOCAL keeps the library's names out of the ones the process resolves against.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error)
    {
        const char* why = dlerror();
        *error = "cannot open " + file + ": " + (why ? why : "unknown error");
    }
    return handle;
}

void* SharedLibrary::Find(void* library, const char* name)
{
    return library ? dlsym(library, name) : nullptr;
}

} // namespace engine
