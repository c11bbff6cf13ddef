#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine
{

/// The playing voices, shared by the main thread and the device callback under one lock. A voice is a
/// clip's samples with a position in frames; a muted voice still advances (it keeps its place).
class AudioMixer
{
  public:
    /// One playing sound.
    struct Voice
    {
        uint64_t id = 0;
        uint64_t owner = 0; // instance id of the source
        std::shared_ptr<const std::vector<float>> samples;
        int channels = 1;
        double position = 0.0; // frames
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
        bool muted = false;
        bool paused = false;
        bool finished = false;
    };

    static AudioMixer& Instance();

    /// Adds a voice; returns its id (never 0).
    uint64_t Add(Voice voice);
    /// Removes a voice (nothing when unknown).
    void Remove(uint64_t id);
    /// Removes every voice of an owner.
    void RemoveOwner(uint64_t owner);
    /// Copies a voice out; false when unknown.
    bool Get(uint64_t id, Voice& out) const;
    /// Changes a voice under the lock; false when unknown.
    template <typename Fn> bool Change(uint64_t id, Fn&& fn)
    {
        std::lock_guard lock(m_mutex);
        for (Voice& v : m_voices)
            if (v.id == id)
            {
                fn(v);
                return true;
            }
        return false;
    }
    /// Changes every voice of an owner.
    template <typename Fn> void ChangeOwner(uint64_t owner, Fn&& fn)
    {
        std::lock_guard lock(m_mutex);
        for (Voice& v : m_voices)
            if (v.owner == owner)
                fn(v);
    }
    /// Drops finished voices.
    void Prune();
    /// Number of voices.
    int Count() const;
    /// Removes every voice.
    void Clear();

    /// Moves every voice on by frames of output (the silent backend).
    void Advance(double frames);
    /// Mixes `frames` stereo frames into `out` (overwritten) and moves the voices on (the device).
    void Mix(float* out, int frames, float masterVolume);

  private:
    static void Step(Voice& v, double frames);

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    uint64_t m_nextId = 1;
};

} // namespace engine
