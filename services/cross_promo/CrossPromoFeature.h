#pragma once

#include "engine/serialization/JsonValue.h"
#include "services/remote_config/ISegmentable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tobrin::CrossPromo::RemoteConfig::Model
{

/// One feature object of the cross-promotion JSON.
struct CrossPromoFeature
{
    /// One promoted app.
    struct Entry
    {
        /// A weight variant for a segment.
        struct Weight : Tobrin::RemoteConfig::Segmentation::ISegmentable
        {
            std::optional<std::string> segment;
            float value = 0.f;
            const std::optional<std::string>& SegmentId() const override { return segment; }
        };
        /// A text-and-video variant for a segment.
        struct Content : Tobrin::RemoteConfig::Segmentation::ISegmentable
        {
            std::optional<std::string> segment;
            std::optional<std::string> header;
            std::optional<std::string> footer;
            std::optional<std::string> playButton;
            std::optional<std::string> bannerUrl;
            const std::optional<std::string>& SegmentId() const override { return segment; }
        };

        std::optional<std::string> package;
        std::optional<std::string> appleAppId;
        std::optional<std::string> campaignId;
        std::optional<std::string> ad;
        std::vector<Weight> weight;
        std::optional<std::string> appStoreUrl;
        std::optional<std::string> playStoreUrl;
        std::vector<Content> content;
    };

    std::vector<Entry> banners;
    int32_t minLevelNumber = 0;
    int32_t impressionLimit = 0;
    int32_t clickLimit = 0;
    int32_t repeat = 0;

    /// Reads a feature object (member names without case, absent numbers 0); throws
    /// engine::JsonRecordError naming the path ("features.menu") when the value does not fit.
    static CrossPromoFeature FromJson(const engine::JsonValue& value, const std::string& path);
};

} // namespace Tobrin::CrossPromo::RemoteConfig::Model
