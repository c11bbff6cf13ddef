#pragma once

#include <string>

namespace engine
{

/// The product facts the executable hands the engine at start-up (RunOptions::app); the engine itself
/// names no product. The defaults stand for an unnamed application (tests, tools).
struct ApplicationInfo
{
    /// The product name of the build.
    std::string productName = "Application";
    /// The application identifier ("com.example.game").
    std::string identifier = "com.example.game";
    /// The version name shown to the player ("0.1.0").
    std::string version = "0.0.0";
    /// The store version code.
    int versionCode = 0;
    /// The folder name below the user's data and cache folders.
    std::string dataFolderName = "application";
    /// The title of the game window.
    std::string windowTitle = "Application";
    /// True when the build has the game's debug switches on.
    bool debugBuild = false;
};

} // namespace engine
