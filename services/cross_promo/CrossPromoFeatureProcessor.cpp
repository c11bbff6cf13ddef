/*
 * Turns the remote feature map into banner lists in stages: the selector picks the keys of cross
 * promotion, one geolocation request supplies the country, and ProcessKeys parses, filters and
 * segments each picked feature. Process hands back a task, and the stages run in continuations
 * that hold the processor and their own capture of the features. Errors in parsing or segmentation
 * travel as text in the result, not as exceptions.
 */
#include "services/cross_promo/CrossPromoFeatureProcessor.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "services/cross_promo/GeolocationManager.h"
#include "services/remote_config/SegmentationExtensions.h"

#include <cctype>
#include <stdexcept>

namespace Tobrin::CrossPromo::Data
{
using RemoteConfig::Model::CrossPromoFeature;
using Tobrin::RemoteConfig::Segmentation::SegmentationExtensions;

CrossPromoFeatureProcessor::CrossPromoFeatureProcessor(
    std::shared_ptr<Dravenstat::Utils::Geolocation::GeolocationManager> geolocation_,
    std::shared_ptr<ICrossPromoFeatureSelector> selector_,
    std::shared_ptr<const Configuration::ICrossPromoConfig> config_)
    : geolocation(std::move(geolocation_)), selector(std::move(selector_)), config(std::move(config_))
{
}

engine::Task<CrossPromoProcessResult> CrossPromoFeatureProcessor::Process(const engine::JsonValue& features)
{
    engine::CompletionSource<CrossPromoProcessResult> done;
    engine::Task<CrossPromoProcessResult> task = done.GetTask();
    engine::Console::Log("Looking for " + config->FeaturePrefix() + "* features.");
    // The continuations may run after the caller has let go of the processor, so they share its
    // ownership. This needs the processor to be held by a shared_ptr already; otherwise
    // shared_from_this throws std::bad_weak_ptr.
    auto self = shared_from_this();
    selector->Initialize().ContinueWith(
        [self, done, features](bool initialized) mutable
        {
            if (!initialized)
            {
                engine::Console::Log("CrossPromo feature selector has not been initialized.");
                // Empty lists with an empty error: the caller sees a configuration without
                // features, not a failure.
                done.TrySetResult({});
                return;
            }
            // Positions in the member list, not references, so they fit whichever capture of
            // features a continuation carries.
            std::vector<size_t> selected;
            const auto& members = features.Members();
            for (size_t i = 0; i < members.size(); ++i)
                if (self->selector->IsCrossPromo(members[i].first))
                    selected.push_back(i);
            if (selected.empty())
            {
                // Nothing to segment: the geolocation request is not needed.
                done.TrySetResult(self->ProcessKeys(features, selected, std::nullopt));
                return;
            }
            // One request serves every feature: its answer is final.
            self->geolocation->GetIpGeoData()->RequestGeoDataAsync().ContinueWith(
                [self, done, features,
                 selected](const std::shared_ptr<const Dravenstat::Utils::Geolocation::IGeoData>& geo) mutable
                {
                    // A null answer gives no country code; segmentation then runs with the empty
                    // segment instead of failing the load.
                    const std::optional<std::string> countryCode =
                        geo ? geo->CountryCode() : std::optional<std::string>();
                    done.TrySetResult(self->ProcessKeys(features, selected, countryCode));
                });
        });
    return task;
}

// The lists are all or nothing. A key from which no name can be cut is skipped, but an exception
// from parsing or segmentation clears the lists built so far and returns just the error text.
CrossPromoProcessResult
CrossPromoFeatureProcessor::ProcessKeys(const engine::JsonValue& features,
                                        const std::vector<size_t>& selected,
                                        const std::optional<std::string>& countryCode) const
{
    CrossPromoProcessResult result;
    const std::string identifier = engine::Application::Identifier();
    std::string found;
    try
    {
        for (const size_t index : selected)
        {
            const auto& [key, value] = features.Members()[index];
            std::string name;
            try
            {
                name = selector->CrossPromoName(key);
            }
            catch (const std::out_of_range& e)
            {
                // One malformed key costs only its own feature.
                engine::Console::Log(std::string("CrossPromo feature skipped: ") + e.what() + ".");
                continue;
            }
            const CrossPromoFeature feature = CrossPromoFeature::FromJson(value, "features." + key);
            std::vector<CrossPromoFeature::Entry> entries;
            // The running app does not promote itself. Its entries go before segmentation, so a
            // missing default variant in one of them cannot fail the run. An entry without a
            // package is kept.
            for (const auto& entry : feature.banners)
                if (!entry.package || *entry.package != identifier)
                    entries.push_back(entry);
            found += name + ", ";
            std::vector<CrossPromoData> list = ApplySegmentation(feature, entries, countryCode);
            bool replaced = false;
            // Different keys can yield the same name. The later list then takes the place of the
            // earlier one, so menu, pause, menu gives two lists: menu with the banners of its
            // second key, then pause.
            for (auto& [existing, banners] : result.lists)
                if (existing == name)
                {
                    banners = std::move(list);
                    replaced = true;
                    break;
                }
            if (!replaced)
                result.lists.emplace_back(name, std::move(list));
        }
    }
    catch (const std::exception& e)
    {
        result.lists.clear();
        result.error = e.what();
        return result;
    }
    engine::Console::Log("CrossPromo Found [" + found + "].");
    return result;
}

std::vector<CrossPromoData>
CrossPromoFeatureProcessor::ApplySegmentation(const CrossPromoFeature& feature,
                                              const std::vector<CrossPromoFeature::Entry>& entries,
                                              const std::optional<std::string>& countryCode)
{
    std::string segment;
    if (countryCode && !countryCode->empty())
    {
        segment = "country_";
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold. The code DE gives the segment country_de.
        for (const char c : *countryCode)
            segment += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::vector<CrossPromoData> list;
    for (const auto& entry : entries)
    {
        // Both calls throw when a list has no default, which ends the whole run in ProcessKeys.
        // The choices are independent: a banner may take the country_de texts together with the
        // default weight.
        const auto& content = SegmentationExtensions::GetSegment(entry.content, segment);
        const auto& weight = SegmentationExtensions::GetSegment(entry.weight, segment);
        CrossPromoData data;
        data.PackageName = entry.package.value_or("");
        data.Weight = weight.value;
        data.Header = content.header.value_or("");
        data.Footer = content.footer.value_or("");
        data.PlayButton = content.playButton.value_or("");
        // The Play Store address is the one used, in line with the android postfix of the feature
        // keys.
        data.StoreUrl = entry.playStoreUrl.value_or("");
        data.BannerUrl = content.bannerUrl.value_or("");
        data.CampaignId = entry.campaignId.value_or("");
        data.Ad = entry.ad.value_or("");
        data.MinLevelNumber = feature.minLevelNumber;
        data.ImpressionLimit = feature.impressionLimit;
        data.ClickLimit = feature.clickLimit;
        data.Repeat = feature.repeat;
        list.push_back(std::move(data));
    }
    return list;
}

} // namespace Tobrin::CrossPromo::Data
