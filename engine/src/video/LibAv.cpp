/*
 * Opens the four video libraries at run time and fills one table of function pointers from them.
 * Get runs Load once per process behind a once flag and keeps either the table or the failure
 * reason, so later callers get the same answer and a failed load is not tried again. Load hands
 * out a table only when every function in the list was resolved; otherwise the result is null.
 */
#include "video/LibAv.h"

#include "platform/SharedLibrary.h"

#include <memory>
#include <mutex>

namespace engine
{

const LibAv* LibAv::Load(const std::vector<std::string>& files, std::string* error)
{
    std::string why;
    const auto fail = [&]() -> const LibAv*
    {
        if (error)
            *error = "video: " + why;
        return nullptr;
    };
    if (files.size() != LibraryCount)
    {
        why = "the video libraries need " + std::to_string(LibraryCount) + " file names";
        return fail();
    }
    void* handles[LibraryCount] = {};
    for (int i = 0; i < LibraryCount; ++i)
        if (!(handles[i] = SharedLibrary::Open(files[static_cast<size_t>(i)], &why)))
            return fail();
    auto api = std::make_unique<LibAv>();
#define ENGINE_LIBAV_RESOLVE(library, name)                                                                  \
    if (!SharedLibrary::Resolve(api->name, handles[library], files[library], #name, why))                    \
        return fail();
    ENGINE_LIBAV_FUNCTIONS(ENGINE_LIBAV_RESOLVE)
#undef ENGINE_LIBAV_RESOLVE
    // The libraries stay open for the process: their functions are used until it ends.
    return api.release();
}

const LibAv* LibAv::Get(std::string* error)
{
    static std::once_flag once;
    static const LibAv* loaded = nullptr;
    static std::string why;
    std::call_once(once,
                   []
                   {
                       // The names follow the order of the Library enumerators, because Load pairs
                       // names and handles by index. Each library also comes after those in this
                       // list that it depends on.
                       loaded = Load({ENGINE_LIBAVUTIL_FILE, ENGINE_LIBSWSCALE_FILE, ENGINE_LIBAVCODEC_FILE,
                                      ENGINE_LIBAVFORMAT_FILE},
                                     &why);
                       // The library's own console lines would repeat what the error notices say.
                       if (loaded)
                           loaded->av_log_set_level(AV_LOG_QUIET);
                   });
    if (!loaded && error)
        *error = why;
    return loaded;
}

} // namespace engine
