/*
 * Opens the SDL library at run time and fills a table of its function pointers, once per process,
 * for all callers to share.
 */
#include "platform/LibSdl.h"

#include "platform/SharedLibrary.h"

#include <memory>
#include <mutex>

namespace engine
{

const LibSdl* LibSdl::Get(std::string* error)
{
    static std::once_flag once;
    static const LibSdl* loaded = nullptr;
    static std::string why;
    // A failed attempt is not repeated: later calls get null and the same stored reason.
    std::call_once(once,
                   []
                   {
                       const std::string file = ENGINE_LIBSDL_FILE;
                       void* library = SharedLibrary::Open(file, &why);
                       if (!library)
                           return;
                       auto api = std::make_unique<LibSdl>();
// One missing function ends the attempt before `loaded` is set, so callers never see a partly
// filled table.
#define ENGINE_SDL_RESOLVE(name)                                                                             \
    if (!SharedLibrary::Resolve(api->name, library, file, #name, why))                                       \
        return;
                       ENGINE_SDL_FUNCTIONS(ENGINE_SDL_RESOLVE)
#undef ENGINE_SDL_RESOLVE
                       loaded = api.release();
                   });
    if (!loaded && error)
        *error = why;
    return loaded;
}

} // namespace engine
