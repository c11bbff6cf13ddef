#pragma once

#include "engine/video/VideoPlayer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine
{

/// Decodes one file on a thread of its own into a short queue of RGBA frames (bottom row first, at the
/// output size), looping when asked. The main thread takes the frames that are due.
class VideoPlayer::Decoder
{
  public:
    struct Frame
    {
        std::vector<uint8_t> rgba;
        double seconds = 0; ///< presentation time from the start of the generation
        int generation = 0;
    };

    /// Starts decoding path; width and height 0 keep the video's own size.
    Decoder(std::string path, int width, int height, bool looping);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    /// True once the first frame is decoded.
    bool Ready() const { return m_ready.load(); }
    /// The failure, once; false while there is none or it was taken.
    bool TakeError(std::string& error);
    /// Moves the newest frame of the generation that is due at seconds into out, dropping older ones.
    bool TakeDue(int generation, double seconds, Frame& out);
    /// Moves the oldest frame of the generation into out (the first frame after a start).
    bool TakeFirst(int generation, Frame& out);
    /// Starts over from the first frame; frames of earlier generations are dropped.
    void Restart(int generation);
    void SetLooping(bool looping) { m_looping.store(looping); }
    int Width() const { return m_width.load(); }
    int Height() const { return m_height.load(); }

  private:
    void Run();

    static constexpr size_t QueueSize = 3;
    std::string m_path;
    std::atomic<int> m_width;
    std::atomic<int> m_height;
    std::atomic<bool> m_looping;
    std::atomic<bool> m_ready{false};
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Frame> m_queue;
    bool m_stop = false;
    int m_requestedGeneration = 0;
    std::string m_error;
    bool m_errorTaken = false;
    std::thread m_thread;
};

} // namespace engine
