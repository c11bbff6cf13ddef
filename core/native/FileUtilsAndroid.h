#pragma once

#include <string>

/// Calls of the plug-in's file class.
class FileUtilsAndroid
{
  public:
    static constexpr const char* JavaClassName = "com.kelvarn.velmar.utils.FileUtils";

    static std::string GetDocumentDirectory();
    static std::string GetTemporaryDirectory();
};
