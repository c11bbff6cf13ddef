#pragma once

#include "engine/content/TypeBuilder.h"

#include <string>

/// One scene of a configurable loading step.
struct SceneLoadingSettings
{
    /// How the scene joins the loaded ones.
    enum class LoadSceneMode : int
    {
        Single = 0,
        Additive = 1,
    };

    static void RegisterFields(engine::TypeBuilder<SceneLoadingSettings>& t);

    LoadSceneMode m_mode = LoadSceneMode::Additive;
    std::string m_name;
};
