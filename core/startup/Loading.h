#pragma once

#include "core/commands/AbstractCommand.h"
#include "core/startup/SceneLoadingSettings.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <memory>
#include <string>
#include <vector>

/// A configurable scene-loading step; no scene of the game uses one.
class Loading : public engine::Component
{
  public:
    enum class LoadingMode : int
    {
        Single = 0,
        Additive = 1,
    };

    static void RegisterFields(engine::TypeBuilder<Loading>& t);

    const std::string& Name() const { return _name; }
    /// GetRunnable(), or null when asked on start while _loadOnStart is off.
    std::shared_ptr<Quenda::Core::Commands::AbstractCommand> GetLoader(bool onStart);
    virtual std::shared_ptr<Quenda::Core::Commands::AbstractCommand> GetRunnable() = 0;

    bool _loadOnStart = true;
    std::string _name;
    LoadingMode _loadingMode = LoadingMode::Single;
    std::vector<SceneLoadingSettings> _scenes;
};
