#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <string>
#include <vector>

namespace GDPR
{

/// A country's minimum consent age.
struct CountryAge
{
    static void RegisterFields(engine::TypeBuilder<CountryAge>& t);
    std::string CountryCode;
    int MinAge = 0;
};

/// The words the policy line uses for an age ("sixteen").
struct AgeWord
{
    static void RegisterFields(engine::TypeBuilder<AgeWord>& t);
    int Age = 0;
    std::string Word;
};

/// Ages and their words (editor data, "Resources/OfflineCountryLimitations").
class OfflineCountryLimitations : public engine::Asset
{
  public:
    static void RegisterFields(engine::TypeBuilder<OfflineCountryLimitations>& t);

    /// The word of the first record of that age when it is not empty, else the first record's word;
    /// the empty text for an empty list.
    std::string GetWordFromAge(int age) const;
    /// The MinAge of the first record whose code equals region exactly; 0 when none.
    int GetMinAgeByRegion(const std::string& region) const;

    std::vector<CountryAge> CountyLimitations;
    std::vector<AgeWord> AgeWords;
};

} // namespace GDPR
