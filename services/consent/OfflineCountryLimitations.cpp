/*
 * Searches authored lists from the front, so the order of records matters: the first match decides
 * and later duplicates are not reached.
 */
#include "services/consent/OfflineCountryLimitations.h"

namespace GDPR
{

void CountryAge::RegisterFields(engine::TypeBuilder<CountryAge>& t)
{
    t.Field("CountryCode", &CountryAge::CountryCode);
    t.Field("MinAge", &CountryAge::MinAge);
}

void AgeWord::RegisterFields(engine::TypeBuilder<AgeWord>& t)
{
    t.Field("Age", &AgeWord::Age);
    t.Field("Word", &AgeWord::Word);
}

void OfflineCountryLimitations::RegisterFields(engine::TypeBuilder<OfflineCountryLimitations>& t)
{
    t.Field("CountyLimitations", &OfflineCountryLimitations::CountyLimitations);
    t.Field("AgeWords", &OfflineCountryLimitations::AgeWords);
}

std::string OfflineCountryLimitations::GetWordFromAge(int age) const
{
    for (const AgeWord& word : AgeWords)
        if (word.Age == age)
        {
            if (!word.Word.empty())
                return word.Word;
            // An empty word ends the search too: with (13, "thirteen"), (16, ""), (16, "sixteen"),
            // age 16 gives "thirteen".
            break;
        }
    return AgeWords.empty() ? std::string() : AgeWords.front().Word;
}

int OfflineCountryLimitations::GetMinAgeByRegion(const std::string& region) const
{
    // The comparison is case-sensitive: "de" does not find a record "DE" and gets 0.
    for (const CountryAge& country : CountyLimitations)
        if (country.CountryCode == region)
            return country.MinAge;
    return 0;
}

} // namespace GDPR
