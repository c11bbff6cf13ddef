/*
 * Checks a bag of std::any values by name whose reads can also write: a missing, empty or
 * differently typed entry is replaced by the fallback.
 */
#include "toolkit/collections/DataObject.h"

#include <gtest/gtest.h>

#include <string>

using TamselExtra::DataObject;

TEST(DataObject, FallbacksAreWrittenIntoTheBag)
{
    DataObject data;
    EXPECT_EQ(data.GetObject("missing", 5), 5);
    EXPECT_EQ(std::any_cast<int>(data.dict.at("missing")), 5);

    data.SetObject("name", std::string("ball"));
    EXPECT_EQ(data.GetObject("name", std::string("x")), "ball");
    // Asking for an int overwrites the stored text, so "ball" is gone afterwards.
    EXPECT_EQ(data.GetObject("name", 3), 3);
    EXPECT_EQ(std::any_cast<int>(data.dict.at("name")), 3);

    data.dict["empty"] = std::any();
    EXPECT_FLOAT_EQ(data.GetObject("empty", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(data.dict.at("empty")), 1.5f);

    data.SetObject("name", 9);
    EXPECT_EQ(data.GetObject("name", 0), 9);
}
