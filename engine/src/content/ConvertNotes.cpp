/*
 * Collects warnings, each prefixed with the path to the value being converted. Pushing
 * "AudioSource", "clips" and "[0]" gives "AudioSource.clips[0]", and each Pop cuts the path back
 * to its length before the matching Push.
 */
#include "engine/content/ConvertNotes.h"

namespace engine
{

void ConvertNotes::Warn(std::string_view text)
{
    if (m_path.empty())
        m_warnings.emplace_back(text);
    else
        m_warnings.push_back(m_path + ": " + std::string(text));
}

void ConvertNotes::Push(std::string_view step)
{
    m_marks.push_back(m_path.size());
    if (!m_path.empty() && step.front() != '[')
        m_path += '.';
    m_path += step;
}

void ConvertNotes::Pop()
{
    if (m_marks.empty())
        return;
    m_path.resize(m_marks.back());
    m_marks.pop_back();
}

} // namespace engine
