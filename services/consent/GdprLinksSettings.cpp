/*
 * Registers the consent module's settings and link entries by name, and turns partner lists into
 * rich text through ConvertToText, which serves the two getters here and GdprInterfaceController
 * alike.
 */
#include "services/consent/GdprLinksSettings.h"

namespace GDPR
{

void LinkContainer::RegisterFields(engine::TypeBuilder<LinkContainer>& t)
{
    t.Field("Name", &LinkContainer::Name);
    t.Field("Url", &LinkContainer::Url);
}

void GdprLinksSettings::RegisterFields(engine::TypeBuilder<GdprLinksSettings>& t)
{
    t.Field("DevCheckServerURL", &GdprLinksSettings::DevCheckServerURL);
    t.Field("ProdCheckServerURL", &GdprLinksSettings::ProdCheckServerURL);
    t.Field("PrivacyPolicyURL", &GdprLinksSettings::PrivacyPolicyURL);
    t.Field("AdvertisementPartnersURLs", &GdprLinksSettings::AdvertisementPartnersURLs);
    t.Field("AnalyticsAndSupportPartnersURLs", &GdprLinksSettings::AnalyticsAndSupportPartnersURLs);
    t.Field("ExplanationText", &GdprLinksSettings::ExplanationText);
    t.Field("AdvertisementDescription", &GdprLinksSettings::AdvertisementDescription);
    t.Field("AnalyticsDescription", &GdprLinksSettings::AnalyticsDescription);
    t.Field("PrivacyPolicyDescription", &GdprLinksSettings::PrivacyPolicyDescription);
}

std::string GdprLinksSettings::GetAdsUrlsText() const
{
    return ConvertToText(AdvertisementPartnersURLs);
}

std::string GdprLinksSettings::GetSupportUrlsText() const
{
    return ConvertToText(AnalyticsAndSupportPartnersURLs);
}

// An empty list gives an empty text; two links give two lines, the last also ending in a line
// feed. Name and Url go in unescaped, so a Url must not contain a double quote, which would close
// the link attribute early.
std::string GdprLinksSettings::ConvertToText(const std::vector<LinkContainer>& containers)
{
    std::string text;
    for (const LinkContainer& link : containers)
        text += "<link=\"" + link.Url + "\">" + link.Name + "</link> \n";
    return text;
}

} // namespace GDPR
