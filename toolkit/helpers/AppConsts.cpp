/*
 * Holds two program-wide lists of adapter pointers, each created empty on its first call and
 * returned by reference.
 */
#include "toolkit/helpers/AppConsts.h"

namespace TamselExtra
{

std::vector<GUIDImplementation<>*>& AppConsts::GUIDImplementations()
{
    static std::vector<GUIDImplementation<>*> list;
    return list;
}

std::vector<NameIDImplementation<>*>& AppConsts::NameIDImplementations()
{
    static std::vector<NameIDImplementation<>*> list;
    return list;
}

} // namespace TamselExtra
