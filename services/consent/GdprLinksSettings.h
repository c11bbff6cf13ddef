#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <string>
#include <vector>

namespace GDPR
{

/// One partner link of the consent dialog.
struct LinkContainer
{
    static void RegisterFields(engine::TypeBuilder<LinkContainer>& t);
    std::string Name;
    std::string Url;
};

/// Addresses and texts of the consent module (editor data, "Resources/GdprLinksSettings").
class GdprLinksSettings : public engine::Asset
{
  public:
    static void RegisterFields(engine::TypeBuilder<GdprLinksSettings>& t);

    /// ConvertToText of the advertising partners.
    std::string GetAdsUrlsText() const;
    /// ConvertToText of the analytics and support partners.
    std::string GetSupportUrlsText() const;
    /// Each link as `<link="Url">Name</link>` followed by a blank and a line feed, in list order: the
    /// rich-text markup whose link ids are the addresses.
    static std::string ConvertToText(const std::vector<LinkContainer>& containers);

    /// Not read: kept for the developers' own check server.
    std::string DevCheckServerURL;
    /// The check-server address the region check requests.
    std::string ProdCheckServerURL;
    std::string PrivacyPolicyURL;
    std::vector<LinkContainer> AdvertisementPartnersURLs;
    std::vector<LinkContainer> AnalyticsAndSupportPartnersURLs;
    std::string ExplanationText;
    std::string AdvertisementDescription;
    std::string AnalyticsDescription;
    /// The policy line; every "<age>" becomes the age word.
    std::string PrivacyPolicyDescription;
};

} // namespace GDPR
