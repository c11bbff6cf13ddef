#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine
{
class RenderTexture;
class Texture2D;
template <typename T> class TypeBuilder;
} // namespace engine

/// Development frame recorder on a camera: every captured frame of the camera's image is queued as
/// raw RGB bytes and written as "frame<N>.bmp" into the temporary folder's "ScreenRecorder" by a
/// writer thread. The queue is guarded by the recorder's own lock; disabling the recorder lets the
/// writer drain the queue and joins it, so no queued frame is dropped.
class ScreenRecorder : public engine::Component
{
  public:
    ~ScreenRecorder() override;

    /// Frames to record, then stop.
    int maxFrames = 0;
    /// Recorded frames per second of game time.
    int frameRate = 30;

    /// Frames queued so far.
    int FrameNumber() const { return frameNumber; }
    /// Frames written so far (any thread).
    int SavingFrameNumber() const { return savingFrameNumber.load(); }
    /// The output folder ("<temporary folder>/ScreenRecorder").
    const std::string& PersistentDataPath() const { return persistentDataPath; }

    static void RegisterFields(engine::TypeBuilder<ScreenRecorder>& t);

  protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination);
    void QueueFrames(int count);
    void StopWriter();
    void WriterLoop();

    std::thread encoderThread;
    engine::Ref<engine::RenderTexture> tempRenderTexture;
    engine::Ref<engine::Texture2D> tempTexture2D;
    float captureFrameTime = 0.f;
    float lastFrameTime = 0.f;
    int frameNumber = 0;
    std::atomic<int> savingFrameNumber{0};
    std::mutex queueLock;
    std::deque<std::vector<uint8_t>> frameQueue;
    std::string persistentDataPath;
    int screenWidth = 0;
    int screenHeight = 0;
    std::atomic<bool> threadIsProcessing{false};
    std::atomic<bool> terminateThreadWhenDone{false};
    bool started = false;
    int effectId = 0;
};
