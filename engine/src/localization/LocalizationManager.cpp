/*
 * Keeps a table of translated texts read from a JSON document and answers lookups in the current
 * language. One State, shared through S(), holds the source file, the languages and the terms.
 * Queries reach it through Loaded(), which reads the source file on first need, while LoadSource
 * parses the text it is given at once; both rely on Parse, which also picks the start language
 * from the device. Changes raise g_revision, so a caller can tell that texts it holds may be
 * stale. For right-to-left languages a lookup can also put the text into display order, line by
 * line.
 */
#include "engine/localization/LocalizationManager.h"

#include "engine/content/Content.h"
#include "engine/core/Console.h"
#include "engine/localization/SystemLanguageNames.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine
{
namespace
{
struct Language
{
    std::string name;
    std::string code;
};

// current and the columns of a terms row are both positions in languages, so the three must change
// together.
struct State
{
    std::string sourceFile;
    // Means that a load was tried, not that it worked, so a bad source is not read and logged
    // again at the next lookup.
    bool loaded = false;
    std::vector<Language> languages;
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    size_t current = 0;
};

// Lives outside State so that ResetForTests, which replaces the State, still moves it forward.
uint64_t g_revision = 1;

State& S()
{
    static State state;
    return state;
}

// Falls back to the first language when the device's is not listed; names must match
// SystemLanguageName's spelling exactly.
void ChooseStartLanguage(State& s)
{
    s.current = 0;
    const std::string device = SystemLanguageName(Application::SystemLanguage());
    for (size_t i = 0; i < s.languages.size(); ++i)
        if (s.languages[i].name == device)
            s.current = i;
}

bool Parse(State& s, std::string_view json, std::string_view label)
{
    // The old contents go first, so a rejected document leaves empty tables, not the former texts.
    s.languages.clear();
    s.terms.clear();
    // Keeps Loaded() from overwriting directly supplied text with the source file.
    s.loaded = true;
    // With these arguments broken JSON yields a discarded value instead of an exception.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array())
    {
        Console::LogError("Localization source " + std::string(label) +
                          " is not a languages and terms document");
        return false;
    }
    for (const auto& entry : doc["languages"])
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            s.languages.push_back({entry["name"].get<std::string>(), entry.value("code", std::string())});
    if (doc.contains("terms") && doc["terms"].is_object())
        for (const auto& [term, texts] : doc["terms"].items())
        {
            std::vector<std::string> row;
            // A text that is not a string still takes up its column as an empty one, so the texts
            // after it do not shift.
            if (texts.is_array())
                for (const auto& text : texts)
                    row.push_back(text.is_string() ? text.get<std::string>() : std::string());
            else
                Console::LogWarning("Localization source " + std::string(label) + ": term '" + term +
                                    "' is not a list of texts; skipped");
            // Gives the row one text per language: with three languages, a lone "Yes" becomes
            // "Yes", "", "". GetTranslation relies on this.
            row.resize(s.languages.size());
            s.terms.emplace(term, std::move(row));
        }
    ChooseStartLanguage(s);
    return true;
}

State& Loaded()
{
    State& s = S();
    if (s.loaded)
        return s;
    s.loaded = true;
    s.languages.clear();
    s.terms.clear();
    // Having no source file is not an error; the tables just stay empty.
    if (s.sourceFile.empty())
        return s;
    const std::string path = Content::PathOf(s.sourceFile);
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Console::LogError("Localization source " + path + " cannot be read");
        return s;
    }
    std::stringstream text;
    text << in.rdbuf();
    Parse(s, text.str(), path);
    return s;
}

bool IsRightToLeftCode(std::string_view code)
{
    // Drops the region, so "ar-EG" is tested as "ar"; without a separator the whole code is used.
    const std::string_view base = code.substr(0, code.find_first_of("-_"));
    return base == "ar" || base == "he" || base == "fa" || base == "ur";
}

bool IsRightToLeftLetter(char32_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Decodes UTF-8; a broken sequence is taken byte by byte so that nothing is lost.
std::vector<std::pair<char32_t, std::string>> Decode(std::string_view text)
{
    std::vector<std::pair<char32_t, std::string>> out;
    for (size_t i = 0; i < text.size();)
    {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length; a stray continuation byte
        // counts as 1.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size())
            n = 1;
        // Strips the length bits from the first byte: for D7 90, n is 2, D7 & 1F is 17, and adding
        // the six bits of 90 gives 5D0.
        char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.emplace_back(c, std::string(text.substr(i, n)));
        i += n;
    }
    return out;
}

enum class Direction
{
    Left,
    Right,
    Neutral
};

Direction DirectionOf(char32_t c)
{
    if (IsRightToLeftLetter(c))
        return Direction::Right;
    // ASCII spaces and punctuation take their direction from their neighbours, while digits fall
    // through to Left so that numbers keep their order.
    if (c < 0x80 && !std::isalnum(static_cast<unsigned char>(c)))
        return Direction::Neutral;
    return Direction::Left;
}

char32_t Mirrored(char32_t c)
{
    switch (c)
    {
    case '(':
        return ')';
    case ')':
        return '(';
    case '[':
        return ']';
    case ']':
        return '[';
    case '{':
        return '}';
    case '}':
        return '{';
    case '<':
        return '>';
    case '>':
        return '<';
    default:
        return c;
    }
}

// A small part of the bidirectional rules for a right-to-left paragraph: neutrals between two
// left-to-right characters join them, all others read right to left; right-to-left runs are mirrored
// (brackets too) and the runs are laid out from right to left.
std::string FixLine(std::string_view line)
{
    auto chars = Decode(line);
    std::vector<Direction> dirs;
    for (const auto& c : chars)
        dirs.push_back(DirectionOf(c.first));
    for (size_t i = 0; i < dirs.size(); ++i)
    {
        if (dirs[i] != Direction::Neutral)
            continue;
        // Resolves the whole stretch of neutrals at once. At the start or end of the line one
        // neighbour is absent, so the stretch reads right to left.
        size_t end = i;
        while (end < dirs.size() && dirs[end] == Direction::Neutral)
            ++end;
        const bool leftBefore = i > 0 && dirs[i - 1] == Direction::Left;
        const bool leftAfter = end < dirs.size() && dirs[end] == Direction::Left;
        for (size_t k = i; k < end; ++k)
            dirs[k] = leftBefore && leftAfter ? Direction::Left : Direction::Right;
        // The loop's own increment then lands on end, the first character not yet resolved.
        i = end - 1;
    }
    std::vector<std::string> runs;
    for (size_t i = 0; i < chars.size(); ++i)
    {
        const bool rtl = dirs[i] == Direction::Right;
        // The test for i == 0 comes first: it guards dirs[i - 1] and makes sure runs.back()
        // exists.
        if (i == 0 || dirs[i] != dirs[i - 1])
            runs.emplace_back();
        if (!rtl)
        {
            runs.back() += chars[i].second;
            continue;
        }
        // Inserting at the front reverses the run by whole characters, not bytes. Mirrored changes
        // ASCII brackets only, so one char is enough for the result.
        const char32_t mirrored = Mirrored(chars[i].first);
        runs.back().insert(0, mirrored == chars[i].first ? chars[i].second
                                                         : std::string(1, static_cast<char>(mirrored)));
    }
    // With A and B as right-to-left letters, "A B xy" gives the runs " B A" and "xy", which join
    // as "xy B A".
    std::string out;
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        out += *it;
    return out;
}
} // namespace

// Reads nothing yet; the next query loads the file through Loaded().
void LocalizationManager::SetSourceFile(std::string contentRelativePath)
{
    State& s = S();
    s.sourceFile = std::move(contentRelativePath);
    s.loaded = false;
    ++g_revision;
}

bool LocalizationManager::LoadSource(std::string_view json, std::string_view label)
{
    // Raised even if parsing fails, because Parse has cleared the old texts by then.
    ++g_revision;
    return Parse(S(), json, label);
}

std::vector<std::string> LocalizationManager::GetAllLanguages()
{
    std::vector<std::string> names;
    for (const Language& l : Loaded().languages)
        names.push_back(l.name);
    return names;
}

std::string LocalizationManager::CurrentLanguage()
{
    const State& s = Loaded();
    // A failed load empties languages but leaves current as it was, hence the range check.
    return s.current < s.languages.size() ? s.languages[s.current].name : std::string();
}

std::string LocalizationManager::CurrentLanguageCode()
{
    const State& s = Loaded();
    return s.current < s.languages.size() ? s.languages[s.current].code : std::string();
}

bool LocalizationManager::SetCurrentLanguage(std::string_view language)
{
    State& s = Loaded();
    for (size_t i = 0; i < s.languages.size(); ++i)
        if (s.languages[i].name == language)
        {
            // Choosing the current language again leaves the revision alone, so callers need not
            // refresh.
            if (s.current != i)
                ++g_revision;
            s.current = i;
            return true;
        }
    Console::LogWarning("Localization has no language " + std::string(language));
    return false;
}

bool LocalizationManager::IsRight2Left()
{
    return IsRightToLeftCode(CurrentLanguageCode());
}

// Returns nullopt for an unknown term or when there are no languages; a known term with no text at
// hand gives an empty string.
std::optional<std::string> LocalizationManager::GetTranslation(std::string_view term, bool fixForRTL)
{
    const State& s = Loaded();
    const auto it = s.terms.find(term);
    if (it == s.terms.end() || s.languages.empty())
        return std::nullopt;
    std::string text = s.current < it->second.size() ? it->second[s.current] : std::string();
    // An empty translation falls back to the first language's text. front() is valid because
    // languages is not empty and Parse sized the row to match.
    if (text.empty())
        text = it->second.front();
    if (fixForRTL && IsRight2Left())
        text = ApplyRTLfix(text);
    return text;
}

// Replaces tokens such as "{[NAME]}" by value, one parameter after another, so a value may itself
// bring in a token that a later parameter fills.
std::string LocalizationManager::ApplyLocalizationParams(std::string_view text,
                                                         const std::vector<Parameter>& parameters)
{
    std::string out(text);
    for (const auto& [name, value] : parameters)
    {
        const std::string token = "{[" + name + "]}";
        // Searching on from behind the inserted value keeps a value that contains its own token
        // from looping forever.
        for (size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + value.size()))
            out.replace(at, token.size(), value);
    }
    return out;
}

// Works line by line so that lines keep their order from top to bottom. Apply it once: text that
// is already fixed would be reordered again.
std::string LocalizationManager::ApplyRTLfix(std::string_view text)
{
    std::string out;
    size_t begin = 0;
    while (true)
    {
        const size_t end = text.find('\n', begin);
        out +=
            FixLine(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return out;
        out += '\n';
        // After a trailing newline begin equals the text's size, which substr accepts, giving an
        // empty last line.
        begin = end + 1;
    }
}

uint64_t LocalizationManager::Revision()
{
    return g_revision;
}

void LocalizationManager::ResetForTests()
{
    S() = State();
    ++g_revision;
}

} // namespace engine
