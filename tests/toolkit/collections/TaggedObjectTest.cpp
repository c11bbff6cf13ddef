/*
 * Checks how tagged objects are ordered, first by optional text tags and then by tags of an enum
 * type. The sign of a comparison gives the order, and 0 also covers a missing tag, a null object
 * or tags of different types. The enum tests also use the type-erased setter and getter, where a
 * value of a foreign type must leave the tag as it was.
 */
#include "toolkit/collections/TaggedObject.h"
#include "toolkit/collections/EnumTaggedObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using TamselExtra::ComparableValue;
using TamselExtra::EnumTaggedObject;
using TamselExtra::TaggedObject;

namespace
{

enum class Rank
{
    Low,
    Mid,
    High
};

enum class Other
{
    Zero,
    One
};

// Keeps the table independent of the size of a result: 5 gives 1 - 0 = 1 and -3 gives 0 - 1 = -1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

TEST(TaggedObject, ComparesTagsAsTextAndUntaggedAsEqual)
{
    // Case decides between equal letters, with "a" before "A", the reverse of their character
    // codes. Digits compare one by one, so "x10" precedes "x9".
    struct Row
    {
        // No tag differs from an empty one: nullopt equals whatever it meets, while "" sorts
        // before "a".
        std::optional<std::string> self;
        std::optional<std::string> other;
        int sign;
    } rows[] = {
        {"b", "a", 1},          {"a", "b", -1}, {"a", "a", 0}, {"b", std::nullopt, 0},
        {std::nullopt, "a", 0}, {"a", "B", -1}, {"B", "a", 1}, {"a", "A", -1},
        {"A", "a", 1},          {"ab", "a", 1}, {"", "a", -1}, {"Apple", "apple", 1},
        {"x10", "x9", -1},
    };
    for (const Row& r : rows)
    {
        TaggedObject<int> self;
        TaggedObject<std::string> other;
        self.tag = r.self;
        other.tag = r.other;
        EXPECT_EQ(Sign(self.CompareTo(&other)), r.sign)
            << self.tag.value_or("(none)") << " vs " << other.tag.value_or("(none)");
    }
    TaggedObject<int> b;
    b.tag = "b";
    EXPECT_EQ(b.CompareTo(nullptr), 0);
}

TEST(EnumTaggedObject, ComparesByTheTagValuesOwnOrdering)
{
    EnumTaggedObject<Rank, std::string> high;
    high.tag = Rank::High;
    EnumTaggedObject<Rank, int> low;
    low.tag = Rank::Low;
    EnumTaggedObject<Other, int> foreign;
    foreign.tag = Other::One;

    EXPECT_GT(high.CompareTo(&low), 0);
    EXPECT_LT(low.CompareTo(&high), 0);
    EXPECT_EQ(low.CompareTo(&low), 0);
    // As bare numbers this would be 2 against 1; the differing enum types make it 0.
    EXPECT_EQ(high.CompareTo(&foreign), 0);
    EXPECT_EQ(high.CompareTo(nullptr), 0);
}

TEST(EnumTaggedObject, TagValueSetterTakesOnlyTheTagType)
{
    EnumTaggedObject<Rank, int> item;
    item.SetTagValue(Rank::Mid);
    EXPECT_EQ(item.tag, Rank::Mid);
    item.SetTagValue(Other::One);
    item.SetTagValue(ComparableValue());
    // 2 is the number behind Rank::High, but an int is not a Rank, so the tag stays Mid.
    item.SetTagValue(2);
    EXPECT_EQ(item.tag, Rank::Mid);
    const ComparableValue value = item.tagValue();
    ASSERT_NE(value.As<Rank>(), nullptr);
    EXPECT_EQ(*value.As<Rank>(), Rank::Mid);
    EXPECT_EQ(value.As<int>(), nullptr);
}

TEST(EnumTaggedObject, BaseKeepsAnyComparableValue)
{
    struct Plain : EnumTaggedObject<>
    {
    };
    Plain a;
    Plain b;
    Plain none;
    a.SetTagValue(std::string("pear"));
    b.SetTagValue(std::string("apple"));
    EXPECT_GT(a.CompareTo(&b), 0);
    EXPECT_EQ(a.CompareTo(&none), 0);
    EXPECT_EQ(none.CompareTo(&a), 0);
}
