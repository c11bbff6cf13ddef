#include "toolkit/collections/TaggedObject.h"

#include <algorithm>

namespace TamselExtra
{

namespace
{

unsigned char FoldCase(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

int TaggedObject<void>::CompareTo(const TaggedObject<>* obj) const
{
    // An untagged side has no order; calling on an untagged object is not an error here.
    if (obj == nullptr || !obj->tag.has_value() || !tag.has_value())
        return 0;
    return CompareTags(*tag, *obj->tag);
}

int TaggedObject<void>::CompareTags(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char ca = FoldCase(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldCase(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return Sign(static_cast<int>(ca) - static_cast<int>(cb));
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Same letters: the first difference in case decides, lower case first.
    for (size_t i = 0; i < n; ++i)
    {
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    return 0;
}

} // namespace TamselExtra
