#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"

#include <memory>
#include <string>

namespace engine
{

class RenderTexture;

/// Plays a local video file into a render texture, silently. Prepare opens and decodes on a worker
/// thread of the player's own; the frames reach the target texture on the main thread (once per frame,
/// before rendering), timed by unscaled time. Notices (prepareCompleted, errorReceived) are raised on
/// the main thread. Audio is never decoded; EnableAudioTrack only records the switch.
class VideoPlayer : public Component
{
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// The local file to play (a path; "file://" is stripped). Changing it stops the player.
    void SetUrl(std::string path);
    const std::string& Url() const { return m_url; }
    /// Where frames go (null: nowhere). Frames are scaled to its size when decoding starts.
    void SetTargetTexture(RenderTexture* texture) { m_target = texture; }
    RenderTexture* TargetTexture() const { return m_target; }
    /// Whether playing starts again at the end (true by default).
    void SetLooping(bool looping);
    bool IsLooping() const { return m_looping; }
    /// Records whether an audio track would be heard; nothing is ever heard.
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const { return track == 0 ? m_audio0 : false; }

    /// Starts opening and decoding the file (a second call while preparing or prepared does nothing).
    void Prepare();
    /// True once the file is open and its first frame decoded.
    bool IsPrepared() const { return m_prepared; }
    /// Plays (preparing first when needed).
    void Play();
    /// Holds the current frame; Play goes on from there.
    void Pause();
    /// Stops, forgets the prepared file and rewinds.
    void Stop();
    /// True while playing.
    bool IsPlaying() const { return m_playing; }
    /// Seconds into the clip (within the current loop).
    double Time() const { return m_time; }
    /// Moves to seconds into the clip (only 0 is honoured exactly: the decoder starts over).
    void SetTime(double seconds);
    /// Frames written into the target texture since Prepare.
    int FramesShown() const { return m_framesShown; }
    /// Width and height of the decoded frames (the target's size; the video's own without one).
    int FrameWidth() const;
    int FrameHeight() const;

    /// Raised on the main thread with the reason when the file cannot be opened or decoded.
    MulticastEvent<const std::string&> errorReceived;
    /// Raised on the main thread once the file is prepared.
    MulticastEvent<> prepareCompleted;

    static void RegisterFields(TypeBuilder<VideoPlayer>& t);
    /// Advances every player (the frame loop calls it before rendering; tests may call it).
    static void TickAll();

    /// The decoder thread (engine/src/video).
    class Decoder;

  protected:
    void OnDestroy() override;

  private:
    void Tick();
    void StopDecoder();

    std::string m_url;
    RenderTexture* m_target = nullptr;
    bool m_looping = true;
    bool m_audio0 = true;
    bool m_prepared = false;
    bool m_preparing = false;
    bool m_playing = false;
    bool m_errored = false;
    double m_time = 0;
    bool m_clockRunning = false;
    int m_generation = 0;
    int m_framesShown = 0;
    std::unique_ptr<Decoder> m_decoder;
};

} // namespace engine
