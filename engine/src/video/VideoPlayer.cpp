/*
 * Plays a video into a render texture, driven by one frame hook shared by all players. Prepare
 * creates a decoder, and each tick then reports a failure, announces readiness, or advances the
 * clock and copies the frame that is due. The first frame sets the clock; later ones are picked by
 * elapsed time. Stopping, destroying or changing the address drops the decoder and resets the
 * playback state, so the next Prepare or Play starts afresh.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"
#include "frame/FrameHook.h"
#include "video/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine
{
namespace
{
struct Players
{
    std::vector<VideoPlayer*> live;
    FrameHook hook;
};

Players& P()
{
    // Built on first use, so it exists even for a player constructed during static initialisation.
    static Players players;
    return players;
}

std::string LocalPath(const std::string& url)
{
    constexpr std::string_view scheme = "file://";
    const std::string_view view(url);
    return std::string(view.substr(0, scheme.size()) == scheme ? view.substr(scheme.size()) : view);
}
} // namespace

VideoPlayer::VideoPlayer()
{
    P().live.push_back(this);
    // Before the animators: a frame shown this frame is drawn this frame.
    P().hook.Ensure(FrameStage::Tweens, &VideoPlayer::TickAll, -50);
}

VideoPlayer::~VideoPlayer()
{
    StopDecoder();
    auto& live = P().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VideoPlayer::OnDestroy()
{
    StopDecoder();
}

void VideoPlayer::StopDecoder()
{
    // Destroying the decoder joins its thread, so this call waits until the current decoding step
    // ends.
    m_decoder.reset();
    m_preparing = false;
    m_prepared = false;
    m_playing = false;
    m_time = 0;
    m_clockRunning = false;
}

void VideoPlayer::SetUrl(std::string path)
{
    path = LocalPath(path);
    if (path == m_url)
        return;
    StopDecoder();
    m_url = std::move(path);
}

void VideoPlayer::SetLooping(bool looping)
{
    m_looping = looping;
    if (m_decoder)
        m_decoder->SetLooping(looping);
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled)
{
    if (track == 0)
        m_audio0 = enabled;
}

void VideoPlayer::Prepare()
{
    if (m_decoder)
        return;
    m_errored = false;
    m_prepared = false;
    m_preparing = true;
    m_time = 0;
    m_clockRunning = false;
    // A new decoder starts at generation 0, and the number used to fetch frames has to agree with
    // it.
    m_generation = 0;
    m_framesShown = 0;
    const int width = m_target ? m_target->Width() : 0;
    const int height = m_target ? m_target->Height() : 0;
    m_decoder = std::make_unique<Decoder>(m_url, width, height, m_looping);
}

void VideoPlayer::Play()
{
    if (!m_decoder)
        Prepare();
    m_playing = true;
}

void VideoPlayer::Pause()
{
    // The clock and the queue are kept, so Play goes on from the same time while the worker fills
    // the queue and waits.
    m_playing = false;
}

void VideoPlayer::Stop()
{
    StopDecoder();
}

void VideoPlayer::SetTime(double seconds)
{
    (void)seconds;
    m_time = 0;
    m_clockRunning = false;
    // Raised before the call, so the decoder and the next tick use the same new number.
    if (m_decoder)
        m_decoder->Restart(++m_generation);
}

int VideoPlayer::FrameWidth() const
{
    return m_decoder ? m_decoder->Width() : (m_target ? m_target->Width() : 0);
}

int VideoPlayer::FrameHeight() const
{
    return m_decoder ? m_decoder->Height() : (m_target ? m_target->Height() : 0);
}

void VideoPlayer::TickAll()
{
    // A notice may create or destroy players: walk a copy and skip the ones gone meanwhile.
    const std::vector<VideoPlayer*> players = P().live;
    for (VideoPlayer* player : players)
        if (std::find(P().live.begin(), P().live.end(), player) != P().live.end())
            player->Tick();
}

void VideoPlayer::Tick()
{
    if (!m_decoder)
        return;
    std::string error;
    if (m_decoder->TakeError(error))
    {
        m_errored = true;
        m_playing = false;
        m_preparing = false;
        errorReceived.Raise(error);
        return;
    }
    if (m_preparing && m_decoder->Ready())
    {
        m_preparing = false;
        m_prepared = true;
        prepareCompleted.Raise();
        // A listener may have called Stop or SetUrl, which destroys the decoder used below.
        if (!m_decoder)
            return;
    }
    if (!m_playing || !m_prepared)
        return;
    Decoder::Frame frame;
    if (!m_clockRunning)
    {
        // The clock starts with the first frame, so a slow start never skips the opening frames.
        if (!m_decoder->TakeFirst(m_generation, frame))
            return;
        m_time = frame.seconds;
        m_clockRunning = true;
    }
    else
    {
        m_time += Time::UnscaledDeltaTime();
        if (!m_decoder->TakeDue(m_generation, m_time, frame))
            return;
    }
    // The copy needs equal dimensions and byte counts. If the target was replaced or resized since
    // Prepare, the frame is dropped while the clock runs on.
    if (m_target && m_target->Width() == m_decoder->Width() && m_target->Height() == m_decoder->Height() &&
        m_target->RawSize() == frame.rgba.size())
    {
        std::memcpy(m_target->RawData(), frame.rgba.data(), frame.rgba.size());
        ++m_framesShown;
    }
}

void VideoPlayer::RegisterFields(TypeBuilder<VideoPlayer>& t)
{
    t.Property("url", &VideoPlayer::Url, &VideoPlayer::SetUrl);
    t.Property("isLooping", &VideoPlayer::IsLooping, &VideoPlayer::SetLooping);
    t.Method("Prepare", &VideoPlayer::Prepare);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Pause", &VideoPlayer::Pause);
    t.Method("Stop", &VideoPlayer::Stop);
}

} // namespace engine
