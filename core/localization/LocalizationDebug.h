#pragma once

#include "engine/object/Component.h"

#include <string>
#include <vector>

/// Development aid of the platform's localisation library: each press of the T key makes the next
/// language of the library current and logs it.
class LocalizationDebug : public engine::Component
{
  public:
    /// Makes the next language current and writes "Current localization: " and its name.
    void Next();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    std::vector<std::string> m_languages;
    size_t m_index = 0;
};
