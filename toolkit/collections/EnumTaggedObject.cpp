/*
 * Reads both tags through the virtual tagValue(), so a derived object compares by its typed tag.
 */
#include "toolkit/collections/EnumTaggedObject.h"

namespace TamselExtra
{

int EnumTaggedObject<void, void>::CompareTo(const EnumTaggedObject<>* obj) const
{
    if (obj == nullptr)
        return 0;
    return tagValue().CompareTo(obj->tagValue());
}

} // namespace TamselExtra
