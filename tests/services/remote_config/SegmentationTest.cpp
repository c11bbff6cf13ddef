#include "services/remote_config/RemoteConfigModel.h"
#include "services/remote_config/SegmentationExtensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Tobrin::RemoteConfig::Model::RemoteConfigModel;
using Tobrin::RemoteConfig::Segmentation::ISegmentable;
using Tobrin::RemoteConfig::Segmentation::SegmentationError;
using Tobrin::RemoteConfig::Segmentation::SegmentationExtensions;

namespace
{
struct Variant : ISegmentable
{
    Variant(std::optional<std::string> s, int t) : segment(std::move(s)), tag(t) {}
    std::optional<std::string> segment;
    int tag;
    const std::optional<std::string>& SegmentId() const override { return segment; }
};

TEST(SegmentationTest, TheMatchingVariantElseTheFirstDefault)
{
    struct Row
    {
        const char* name;
        std::vector<Variant> variants;
        std::string segment;
        int expected;
    };
    const std::vector<Row> rows = {
        {"match", {{"default", 1}, {"country_us", 2}}, "country_us", 2},
        {"fallback", {{"default", 1}, {"country_us", 2}}, "country_de", 1},
        {"firstOfTwoMatches", {{"country_us", 1}, {"default", 2}, {"country_us", 3}}, "country_us", 1},
        {"firstOfTwoDefaults", {{"country_fr", 1}, {"default", 2}, {"default", 3}}, "country_us", 2},
        {"emptySegmentMatchesEmptyTag", {{"default", 1}, {"", 2}}, "", 2},
        {"emptySegmentSkipsUntagged", {{"default", 1}, {std::nullopt, 2}}, "", 1},
        {"caseMatters", {{"default", 1}, {"country_US", 2}}, "country_us", 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SegmentationExtensions::GetSegment(row.variants, row.segment).tag, row.expected)
            << row.name;
}

TEST(SegmentationTest, NoDefaultVariantFailsEvenWhenAnotherMatches)
{
    EXPECT_THROW(SegmentationExtensions::GetSegment(std::vector<Variant>{{"country_us", 1}}, "country_us"),
                 SegmentationError);
    EXPECT_THROW(SegmentationExtensions::GetSegment(std::vector<Variant>{}, ""), SegmentationError);
    EXPECT_THROW(SegmentationExtensions::GetSegment(std::vector<Variant>{{"Default", 1}}, "x"),
                 SegmentationError);
}

TEST(RemoteConfigModelTest, ReadsTheFeatureMapOrSaysWhyNot)
{
    const auto model = RemoteConfigModel::FromJson(R"({"Features": {"a": {"repeat": 1}, "b": 3}})");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->features.Members().size(), 2u);
    EXPECT_EQ(model->features.Members()[0].first, "a");
    EXPECT_TRUE(RemoteConfigModel::FromJson("{}")->features.Members().empty());
    std::string error;
    EXPECT_FALSE(RemoteConfigModel::FromJson("<html>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(RemoteConfigModel::FromJson(R"({"features": [1]})", &error));
    EXPECT_EQ(error, "The JSON member '.features' is not an object");
}
} // namespace
