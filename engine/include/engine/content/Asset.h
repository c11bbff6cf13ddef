#pragma once

#include "engine/object/Object.h"

#include <string>

namespace engine
{

/// Base of assets: objects whose values are authored in content documents under
/// "Resources/" and loaded by name through Resources. The loaded instance is owned by Resources and lives
/// until Resources::UnloadAll or until it is destroyed; its Name() is the last part of its path name.
class Asset : public Object
{
  public:
    Asset() = default;
    ~Asset() override = default;

    /// The name it was loaded by ("Localization/Localizer"); empty for instances made in code.
    const std::string& ResourceName() const { return m_resourceName; }

  protected:
    void DestroyNow() override;

  private:
    friend class Resources;
    std::string m_resourceName;
};

} // namespace engine
