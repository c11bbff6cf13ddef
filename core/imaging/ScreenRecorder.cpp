/*
 * Records a camera's picture through an image effect and writes the frames as BMP files on a
 * second thread. OnRenderImage decides how many recording slots have passed, reads the pixels once
 * and QueueFrames adds a copy per slot; WriterLoop takes them from the front and numbers the
 * files. The queue is shared under queueLock, while the stop flag and the written-frame counter
 * are atomics. OnStart must have run before frames are taken, because it sets up the sizes, the
 * texture and the writer thread.
 */
#include "core/imaging/ScreenRecorder.h"

#include "core/imaging/BitmapEncoder.h"
#include "core/native/FileUtils.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"

#include <chrono>
#include <cmath>
#include <fstream>

// Destroying a std::thread that is still joinable ends the program, so the writer is joined here
// too.
ScreenRecorder::~ScreenRecorder()
{
    StopWriter();
}

void ScreenRecorder::OnStart()
{
    engine::Application::SetTargetFrameRate(frameRate);
    persistentDataPath = FileUtils::GetTemporaryDirectory() + "/ScreenRecorder";
    engine::Console::Log("Capturing to: " + persistentDataPath + "/");
    if (!engine::FileSystem::Exists(persistentDataPath))
        engine::FileSystem::CreateDirectories(persistentDataPath);

    engine::Camera* camera = GetComponent<engine::Camera>();
    screenWidth = camera ? camera->PixelWidth() : engine::Graphics::Screen()->Width();
    screenHeight = camera ? camera->PixelHeight() : engine::Graphics::Screen()->Height();
    tempRenderTexture = engine::RenderTexture::Create(screenWidth, screenHeight, 0);
    tempTexture2D = engine::Texture2D::Create(screenWidth, screenHeight, engine::TextureFormat::RGB8);
    {
        std::lock_guard<std::mutex> guard(queueLock);
        frameQueue.clear();
    }
    frameNumber = 0;
    savingFrameNumber = 0;
    // A frame rate of zero or less falls back to 30 slots per second, which keeps the divisions by
    // this value valid.
    captureFrameTime = 1.f / static_cast<float>(frameRate > 0 ? frameRate : 30);
    lastFrameTime = engine::Time::TimeSinceStart();

    // An earlier writer must be joined before encoderThread is assigned again. The flags are set
    // after this call because StopWriter raises the stop flag, which would make the new thread
    // quit at its first empty queue.
    StopWriter();
    threadIsProcessing = true;
    terminateThreadWhenDone = false;
    encoderThread = std::thread([this] { WriterLoop(); });
    started = true;
}

void ScreenRecorder::OnEnable()
{
    if (engine::Camera* camera = GetComponent<engine::Camera>())
        effectId =
            camera->AddImageEffect([this](engine::RenderTexture* source, engine::RenderTexture* destination)
                                   { OnRenderImage(source, destination); });
}

void ScreenRecorder::OnDisable()
{
    if (effectId != 0)
        if (engine::Camera* camera = GetComponent<engine::Camera>())
            camera->RemoveImageEffect(effectId);
    effectId = 0;
    engine::Application::SetTargetFrameRate(-1);
    StopWriter();
}

void ScreenRecorder::OnDestroy()
{
    StopWriter();
}

// Blocks the caller until the writer has left its loop, so a long backlog makes this call slow.
// Repeated calls do nothing more, as a joined thread is no longer joinable.
void ScreenRecorder::StopWriter()
{
    terminateThreadWhenDone = true;
    if (encoderThread.joinable())
        encoderThread.join();
}

void ScreenRecorder::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination)
{
    // The picture always reaches the screen unchanged, whatever the recorder does with it.
    engine::Graphics::Blit(source, destination);
    // The effect is attached in OnEnable and may be called before OnStart has prepared the texture
    // and the writer.
    if (!started || !source)
        return;
    if (frameNumber > maxFrames)
    {
        terminateThreadWhenDone = true;
        SetEnabled(false);
        return;
    }
    // The texture and the size passed to the BMP encoder are fixed in OnStart, so a picture of
    // another size cannot be recorded.
    if (source->Width() != screenWidth || source->Height() != screenHeight)
    {
        StopWriter();
        SetEnabled(false);
        engine::Console::LogError("ScreenRecorder render target size has changed!");
        return;
    }
    const float now = engine::Time::TimeSinceStart();
    // Counts the slot borders crossed since the last recorded picture. Comparing slot numbers
    // instead of elapsed time keeps rounding from adding up. At 30 per second, going from 0.95 s
    // to 1.05 s is slot 28 to slot 31, so 3 frames; within one slot the count is 0 and the costly
    // read is skipped.
    const int count = static_cast<int>(std::trunc(now / captureFrameTime)) -
                      static_cast<int>(std::trunc(lastFrameTime / captureFrameTime));
    if (count >= 1)
    {
        engine::RenderTexture* previous = engine::RenderTexture::Active();
        engine::RenderTexture::SetActive(source);
        tempTexture2D->ReadPixels(
            {0.f, 0.f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)}, 0, 0);
        engine::RenderTexture::SetActive(previous);
        QueueFrames(count);
        lastFrameTime = now;
    }
}

void ScreenRecorder::QueueFrames(int count)
{
    const uint8_t* raw = tempTexture2D->RawData();
    // Copied out of the texture because the next ReadPixels overwrites it while these frames may
    // still be waiting.
    const std::vector<uint8_t> bytes(raw, raw + tempTexture2D->RawSize());
    // The same picture stands for every frame the game skipped.
    for (int i = 0; i < count; ++i)
    {
        {
            // Locked per frame, so the writer can take frames between two additions.
            std::lock_guard<std::mutex> guard(queueLock);
            frameQueue.push_back(bytes);
        }
        ++frameNumber;
        if (frameRate > 0 && frameNumber % frameRate == 0)
            engine::Console::Log("Frame " + engine::ToText(frameNumber));
        // Keeps a long stall, which gives a large count, from queueing far past the limit.
        if (frameNumber > maxFrames)
            break;
    }
}

void ScreenRecorder::WriterLoop()
{
    engine::Console::Log("SCREENRECORDER IO THREAD STARTED");
    while (threadIsProcessing)
    {
        std::vector<uint8_t> frame;
        bool have = false;
        size_t remaining = 0;
        {
            std::lock_guard<std::mutex> guard(queueLock);
            if (!frameQueue.empty())
            {
                // Moved out under the lock, so the slow file write below runs without it and does
                // not hold up the render thread.
                frame = std::move(frameQueue.front());
                frameQueue.pop_front();
                remaining = frameQueue.size();
                have = true;
            }
        }
        if (!have)
        {
            // The stop flag is looked at only on a pass that took no frame. Otherwise the thread
            // naps for a millisecond and polls again.
            if (terminateThreadWhenDone)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const std::string path =
            persistentDataPath + "/frame" + engine::ToText(savingFrameNumber.load()) + ".bmp";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (!file || !BitmapEncoder::WriteBitmap(file, screenWidth, screenHeight, frame))
            engine::Console::LogError("ScreenRecorder: could not write " + path);
        // Advances after a failed write as well, so file numbers keep matching the order of the
        // queue and a failure leaves a gap.
        ++savingFrameNumber;
        engine::Console::Log(
            engine::Format("Saved {0} frames. {1} frames remaining.", savingFrameNumber.load(), remaining));
    }
    // Lowered by the writer itself on its way out; StopWriter is waiting in join at that point or
    // will find the thread finished.
    terminateThreadWhenDone = false;
    threadIsProcessing = false;
    engine::Console::Log("SCREENRECORDER IO THREAD FINISHED");
}

void ScreenRecorder::RegisterFields(engine::TypeBuilder<ScreenRecorder>& t)
{
    t.Field("maxFrames", &ScreenRecorder::maxFrames);
    t.Field("frameRate", &ScreenRecorder::frameRate);
}
