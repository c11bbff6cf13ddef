/*
 * Tests of identifier generation and of accessors that read and write an id on an object through
 * supplied functions. One typed suite runs the same checks on the GUID and the NameID variant,
 * calling them through a base that takes any engine object, so foreign and null objects have to be
 * sorted out at run time.
 */
#include "toolkit/collections/GUIDAttribute.h"
#include "toolkit/collections/GUIDImplementation.h"
#include "toolkit/collections/NameIDAttribute.h"
#include "toolkit/collections/NameIDImplementation.h"

#include "engine/object/Object.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <typeindex>

namespace
{

class Holder : public engine::Object
{
  public:
    std::string id;
};

class Stranger : public engine::Object
{
};

// Maps an implementation bound to Holder to its base without a type argument, so the typed test
// can name that base for either variant.
template <typename T> struct BaseOf;
template <> struct BaseOf<TamselExtra::GUIDImplementation<Holder>>
{
    using type = TamselExtra::GUIDImplementation<>;
};
template <> struct BaseOf<TamselExtra::NameIDImplementation<Holder>>
{
    using type = TamselExtra::NameIDImplementation<>;
};

} // namespace

TEST(GUIDAttribute, GeneratesDistinctHyphenatedHexIdentifiers)
{
    // Groups of 8, 4, 4, 4 and 12 lower-case digits plus four hyphens give the 36 characters
    // checked below.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i)
    {
        const std::string id = TamselExtra::GUIDAttribute::Generate();
        EXPECT_EQ(id.size(), 36u);
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so 50 entries mean 50 different ids.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(TamselExtra::NameIDAttribute("OnRename").callback, "OnRename");
}

template <typename TImplementation> class IdentifierImplementationTest : public ::testing::Test
{
};
using Implementations =
    ::testing::Types<TamselExtra::GUIDImplementation<Holder>, TamselExtra::NameIDImplementation<Holder>>;
TYPED_TEST_SUITE(IdentifierImplementationTest, Implementations);

TYPED_TEST(IdentifierImplementationTest, ReadsAndWritesOnlyItsOwnType)
{
    const TypeParam implementation([](Holder& h) { return h.id; },
                                   [](Holder& h, const std::string& s) { h.id = s; });
    const auto& base = static_cast<const typename BaseOf<TypeParam>::type&>(implementation);
    Holder holder;
    Stranger stranger;
    base.Set(&holder, "abc");
    EXPECT_EQ(holder.id, "abc");
    EXPECT_EQ(base.Get(&holder), std::optional<std::string>("abc"));
    EXPECT_EQ(base.Get(&stranger), std::nullopt);
    EXPECT_EQ(base.Get(nullptr), std::nullopt);
    // Writes to a foreign or null object are ignored; holder keeps abc, as the last check shows.
    base.Set(&stranger, "x");
    base.Set(nullptr, "x");
    EXPECT_EQ(base.GetImplementerType(), std::type_index(typeid(Holder)));

    // Without a getter or setter a read gives nullopt and a write does nothing, even for the right
    // type.
    const TypeParam empty(nullptr, nullptr);
    EXPECT_EQ(empty.Get(&holder), std::nullopt);
    empty.Set(&holder, "zzz");
    EXPECT_EQ(holder.id, "abc");
}
