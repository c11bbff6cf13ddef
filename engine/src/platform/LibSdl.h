#pragma once

#include <SDL.h>

#include <string>

namespace engine
{

// Every SDL function the engine calls.
#define ENGINE_SDL_FUNCTIONS(X)                                                                              \
    X(SDL_CloseAudioDevice)                                                                                  \
    X(SDL_CreateRenderer)                                                                                    \
    X(SDL_CreateTexture)                                                                                     \
    X(SDL_CreateWindow)                                                                                      \
    X(SDL_DestroyRenderer)                                                                                   \
    X(SDL_DestroyTexture)                                                                                    \
    X(SDL_DestroyWindow)                                                                                     \
    X(SDL_GetError)                                                                                          \
    X(SDL_GetWindowSize)                                                                                     \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_OpenAudioDevice)                                                                                   \
    X(SDL_PauseAudioDevice)                                                                                  \
    X(SDL_PollEvent)                                                                                         \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_RenderClear)                                                                                       \
    X(SDL_RenderCopy)                                                                                        \
    X(SDL_RenderGetScale)                                                                                    \
    X(SDL_RenderGetViewport)                                                                                 \
    X(SDL_RenderPresent)                                                                                     \
    X(SDL_RenderSetLogicalSize)                                                                              \
    X(SDL_SetHint)                                                                                           \
    X(SDL_SetRenderDrawColor)                                                                                \
    X(SDL_UpdateTexture)

/// SDL, opened when a window or a sound device is first asked for rather than linked: headless runs
/// and tests never need it, and loading it and its libraries took part of every process start.
class LibSdl
{
  public:
#define ENGINE_SDL_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER

    /// The library, opened once per process; null when it or one of its functions is missing, with
    /// the reason in `error`.
    static const LibSdl* Get(std::string* error = nullptr);
};

/// The loaded library, for code reached only after LibSdl::Get has succeeded (a backend that opened).
inline const LibSdl& Sdl()
{
    return *LibSdl::Get();
}

} // namespace engine
