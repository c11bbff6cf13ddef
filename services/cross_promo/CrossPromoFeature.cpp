/*
 * Turns one feature's JSON value into typed records in a single pass: for each banner its texts,
 * weight variants and content variants, then the numbers that hold for the whole feature. Nothing
 * is chosen or defaulted for the texts here; CrossPromoFeatureProcessor later picks one weight and
 * one content by segment.
 */
#include "services/cross_promo/CrossPromoFeature.h"

#include "engine/serialization/JsonRecord.h"

namespace Tobrin::CrossPromo::RemoteConfig::Model
{

CrossPromoFeature CrossPromoFeature::FromJson(const engine::JsonValue& value, const std::string& path)
{
    const engine::JsonRecord record = engine::JsonRecord::Over(value, path);
    CrossPromoFeature feature;
    for (const engine::JsonRecord& item : record.Records("banners"))
    {
        Entry entry;
        entry.package = item.Text("package");
        entry.appleAppId = item.Text("appleAppId");
        entry.campaignId = item.Text("campaignId");
        entry.ad = item.Text("ad");
        // Weight and content are separate lists, each with its own segments, so a banner may vary
        // its texts by country while keeping one weight.
        for (const engine::JsonRecord& w : item.Records("weight"))
        {
            Entry::Weight weight;
            weight.segment = w.Text("segment");
            weight.value = w.Float("value");
            entry.weight.push_back(std::move(weight));
        }
        entry.appStoreUrl = item.Text("appStoreUrl");
        entry.playStoreUrl = item.Text("playStoreUrl");
        for (const engine::JsonRecord& c : item.Records("content"))
        {
            Entry::Content content;
            content.segment = c.Text("segment");
            content.header = c.Text("header");
            content.footer = c.Text("footer");
            content.playButton = c.Text("playButton");
            content.bannerUrl = c.Text("bannerUrl");
            entry.content.push_back(std::move(content));
        }
        feature.banners.push_back(std::move(entry));
    }
    // These belong to the feature, not to a banner, so ApplySegmentation copies the same numbers
    // into each banner's data.
    feature.minLevelNumber = record.Int("minLevelNumber");
    feature.impressionLimit = record.Int("impressionLimit");
    feature.clickLimit = record.Int("clickLimit");
    feature.repeat = record.Int("repeat");
    return feature;
}

} // namespace Tobrin::CrossPromo::RemoteConfig::Model
