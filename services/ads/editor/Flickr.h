#pragma once

#include <string>

namespace engine
{
class Texture2D;
}

/// The pictures of the mock ad windows: a random portrait picture from a placeholder-image service,
/// kept in the temporary folder and remembered across runs.
class Flickr
{
  public:
    static constexpr const char* RecentKey = "Flickr-Recent";
    static constexpr const char* ImageFileName = "Flickr-Image";

    /// The service's address (a random 720 x 1080 picture).
    static const std::string& URL();
    static void SetURL(std::string url);
    /// The cached picture; loaded from the last downloaded file when none is cached; null without one.
    static engine::Texture2D* Current();
    /// Starts a download on the executor. The address has no placeholder, so the tags do not reach it.
    static void Download(const std::string& tags);
    /// The stored path of the last downloaded picture.
    static std::string LastDownloadFile();
    /// Forgets the cached picture and the address (tests).
    static void ResetForTests();
};
