#pragma once

#include <filesystem>
#include <string>

#include <cstdlib>

namespace engine::testing
{

/// A fresh folder below the system temporary folder, removed with everything in it when it goes.
class PlatformTestFolder
{
  public:
    PlatformTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "craftball-platform-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~PlatformTestFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    PlatformTestFolder(const PlatformTestFolder&) = delete;
    PlatformTestFolder& operator=(const PlatformTestFolder&) = delete;

    /// Absolute path of the folder; empty when it could not be made.
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

} // namespace engine::testing
