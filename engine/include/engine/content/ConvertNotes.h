#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Collects the problems found while a value is written into a member (nested record fields, list
/// elements, references), so the caller can log them with its own context (a document path).
class ConvertNotes
{
  public:
    /// Adds a problem; the current nesting path ("m_marks[1].color") is put in front.
    void Warn(std::string_view text);
    /// Problems in the order found.
    const std::vector<std::string>& Warnings() const { return m_warnings; }
    /// True when nothing was noted.
    bool Empty() const { return m_warnings.empty(); }

    /// Enters a nested member or element for the messages (".name" or "[3]"); pair with Pop.
    void Push(std::string_view step);
    /// Leaves the innermost nested member.
    void Pop();
    /// The current nesting path ("" at the top).
    const std::string& Path() const { return m_path; }

  private:
    std::vector<std::string> m_warnings;
    std::string m_path;
    std::vector<size_t> m_marks;
};

} // namespace engine
