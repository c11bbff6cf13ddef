#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

/// The platform's localisation library: a table of terms translated into a list of languages, one
/// current language, named parameters in texts ("{[NAME]}") and a right-to-left fix for display.
///
/// The table is a JSON document `{ "languages": [ { "name": "English", "code": "en" }, ... ],
/// "terms": { "whoops": [ "Whoops!", ... ] } }` with one text per language, in the languages' order; an
/// empty text falls back to the first language's. It is read from the source file at the first use.
/// The current language starts as the device's language when the table has it (by name, the
/// SystemLanguage member name), else the first language. Main thread only.
class LocalizationManager
{
  public:
    /// A named parameter and its text.
    using Parameter = std::pair<std::string, std::string>;

    /// Sets the table file, relative to the content folder, read at the next use (replacing the
    /// table in memory).
    static void SetSourceFile(std::string contentRelativePath);
    /// Replaces the table by a document's text; false (logged with the label) when it is malformed,
    /// in which case the table is empty.
    static bool LoadSource(std::string_view json, std::string_view label = "<text>");

    /// The language names in table order.
    static std::vector<std::string> GetAllLanguages();
    /// The current language's name (empty when the table has no language).
    static std::string CurrentLanguage();
    /// The current language's code ("en"; empty when none).
    static std::string CurrentLanguageCode();
    /// Makes a language of the table current; false (warned) when the table has no such language.
    static bool SetCurrentLanguage(std::string_view language);
    /// True when the current language is written right to left.
    static bool IsRight2Left();

    /// The term's text in the current language (the first language's when that is empty), with the
    /// right-to-left fix applied when asked and the language needs it; nothing for an unknown term.
    static std::optional<std::string> GetTranslation(std::string_view term, bool fixForRTL = true);
    /// Replaces every "{[NAME]}" of the parameters by its text; other text stays as written.
    static std::string ApplyLocalizationParams(std::string_view text,
                                               const std::vector<Parameter>& parameters);
    /// Display order for a renderer without bidirectional layout: per line, the runs of right-to-left
    /// letters are reversed and the runs are laid out from right to left.
    static std::string ApplyRTLfix(std::string_view text);

    /// A number that changes whenever the table or the current language changes (never goes back,
    /// also across ResetForTests), so a text can tell that it must render again.
    static uint64_t Revision();

    /// Forgets the table, the source file and the current language (tests).
    static void ResetForTests();
};

} // namespace engine
