/*
 * Turns a locale name such as "pt_BR.UTF-8" into a SystemLanguage value. The name is lowercased
 * and cut at its first separator; the part in front is looked up in a table. The part behind
 * counts only for Chinese, where it picks the script. A name that matches nothing, the empty one
 * included, gives Unknown.
 */
#include "engine/platform/SystemLanguage.h"

#include "engine/core/Text.h"

#include <string>

namespace engine
{

SystemLanguage SystemLanguageFromLocale(std::string_view locale)
{
    // "ll_RR.codeset@modifier": the language is everything before the first '_', '-', '.' or '@'.
    const std::string lower = ToLowerAscii(locale);
    // For "pt_BR.UTF-8" this is 2, so the language is "pt" and the rest "_br.utf-8". A plain "pt"
    // gives npos, which must not reach the one-argument substr below, as that would throw
    // out_of_range.
    const size_t end = lower.find_first_of("_-.@");
    const std::string language = lower.substr(0, end);
    const std::string rest = end == std::string::npos ? std::string() : lower.substr(end);

    if (language == "zh")
    {
        // The script may stand anywhere in the rest, but a region counts only right behind the
        // language, since rfind(x, 0) == 0 is a prefix test. So "zh_TW.UTF-8" is traditional,
        // while "zh-Hans-HK" passes this test by and is simplified.
        if (rest.find("hant") != std::string::npos || rest.rfind("_tw", 0) == 0 ||
            rest.rfind("_hk", 0) == 0 || rest.rfind("_mo", 0) == 0 || rest.rfind("-tw", 0) == 0 ||
            rest.rfind("-hk", 0) == 0)
            return SystemLanguage::ChineseTraditional;
        if (rest.find("hans") != std::string::npos || rest.rfind("_cn", 0) == 0 ||
            rest.rfind("_sg", 0) == 0 || rest.rfind("-cn", 0) == 0)
            return SystemLanguage::ChineseSimplified;
        // No script and no listed region, as in plain "zh".
        return SystemLanguage::Chinese;
    }

    struct Row
    {
        const char* code;
        SystemLanguage language;
    };
    // Codes must be lowercase to match. Several may share a value: "iw" and "in" are the old codes
    // of "he" and "id".
    static constexpr Row rows[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    for (const Row& row : rows)
        if (language == row.code)
            return row.language;
    return SystemLanguage::Unknown;
}

} // namespace engine
