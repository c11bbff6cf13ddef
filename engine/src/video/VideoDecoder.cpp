/*
 * Decodes a video file on a worker thread and hands finished RGBA pictures to the main thread
 * through a short queue. Run opens the file, then repeats one cycle: obey a stop or restart
 * request, feed one packet to the codec, and queue the frames that come out. One mutex guards the
 * queue, the stop flag, the requested generation and the error; one condition variable signals
 * changes in both directions. The generation number ties frames to the latest restart, so pictures
 * decoded before it are not shown after it.
 */
#include "video/VideoDecoder.h"

#include "video/LibAv.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace engine
{
namespace
{
std::string AvError(const LibAv* av, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av->av_strerror(code, text, sizeof text);
    return text;
}

// The library objects of one open file, freed together however the decoding ends.
struct Open
{
    const LibAv* av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // The free functions accept null, so this also works when Run returns early with only some of
    // the objects made.
    ~Open()
    {
        av->av_frame_free(&frame);
        av->av_packet_free(&packet);
        av->sws_freeContext(scaler);
        av->avcodec_free_context(&codec);
        av->avformat_close_input(&format);
    }
};
} // namespace

VideoPlayer::Decoder::Decoder(std::string path, int width, int height, bool looping)
    : m_path(std::move(path)), m_width(width), m_height(height), m_looping(looping)
{
    // Started in the body, when all members are built, since Run uses the lock and the queue at
    // once.
    m_thread = std::thread([this] { Run(); });
}

// The flag is set under the lock so that the worker cannot miss it between testing its condition
// and going to sleep. The join must finish before the members go away, because Run uses them until
// it returns.
VideoPlayer::Decoder::~Decoder()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool VideoPlayer::Decoder::TakeError(std::string& error)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The message stays stored after it is taken; the separate flag is what limits it to one
    // report.
    if (m_error.empty() || m_errorTaken)
        return false;
    m_errorTaken = true;
    error = m_error;
    return true;
}

bool VideoPlayer::Decoder::TakeDue(int generation, double seconds, Frame& out)
{
    bool taken = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        while (!m_queue.empty() && m_queue.front().generation != generation)
            m_queue.pop_front();
        // Each due frame overwrites the one before it, so late calls skip pictures instead of
        // lagging. With frames at 0.00, 0.04 and 0.08 and a clock of 0.05, out ends up with 0.04,
        // and 0.08 stays queued.
        while (!m_queue.empty() && m_queue.front().seconds <= seconds)
        {
            out = std::move(m_queue.front());
            m_queue.pop_front();
            taken = true;
        }
    }
    // Wakes the worker, which may be waiting in deliver for room in the queue.
    if (taken)
        m_changed.notify_all();
    return taken;
}

// Ignores the frame's time and never waits: with nothing queued yet it returns false and the
// caller tries again later.
bool VideoPlayer::Decoder::TakeFirst(int generation, Frame& out)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        while (!m_queue.empty() && m_queue.front().generation != generation)
            m_queue.pop_front();
        if (m_queue.empty())
            return false;
        out = std::move(m_queue.front());
        m_queue.pop_front();
    }
    m_changed.notify_all();
    return true;
}

void VideoPlayer::Decoder::Restart(int generation)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Both changes happen under one lock. The worker compares generations under the same lock
        // before it queues, so no old frame can slip in after the clear.
        m_requestedGeneration = generation;
        m_queue.clear();
    }
    m_changed.notify_all();
}

void VideoPlayer::Decoder::Run()
{
    // Leaves the message for TakeError. Returning from Run afterwards ends the thread, and Open
    // frees whatever was created.
    const auto fail = [this](std::string why)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_error = std::move(why);
    };
    std::string why;
    const LibAv* av = LibAv::Get(&why);
    if (!av)
        return fail("Cannot play video " + m_path + ": " + why);
    Open open{av};
    int code = av->avformat_open_input(&open.format, m_path.c_str(), nullptr, nullptr);
    if (code < 0)
        return fail("Cannot open video " + m_path + ": " + AvError(av, code));
    if ((code = av->avformat_find_stream_info(open.format, nullptr)) < 0)
        return fail("Cannot read video " + m_path + ": " + AvError(av, code));
    const AVCodec* codec = nullptr;
    open.stream = av->av_find_best_stream(open.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (open.stream < 0 || !codec)
        return fail("No video stream in " + m_path);
    AVStream* stream = open.format->streams[open.stream];
    open.codec = av->avcodec_alloc_context3(codec);
    if (!open.codec || av->avcodec_parameters_to_context(open.codec, stream->codecpar) < 0)
        return fail("Cannot set up the decoder for " + m_path);
    // The player's own thread is the decoding thread; the library's pool would compete with the game.
    open.codec->thread_count = 1;
    if ((code = av->avcodec_open2(open.codec, codec, nullptr)) < 0)
        return fail("Cannot open the decoder for " + m_path + ": " + AvError(av, code));
    if (open.codec->width <= 0 || open.codec->height <= 0)
        return fail("The video " + m_path + " has no picture size");
    // One missing dimension is enough to take both from the video, so a request of 640 by 0 also
    // yields the native size.
    if (m_width.load() <= 0 || m_height.load() <= 0)
    {
        m_width.store(open.codec->width);
        m_height.store(open.codec->height);
    }
    const int width = m_width.load();
    const int height = m_height.load();
    open.packet = av->av_packet_alloc();
    open.frame = av->av_frame_alloc();
    if (!open.packet || !open.frame)
        return fail("Out of memory decoding " + m_path);

    // Stamps count in units of the stream's time base and may not begin at zero. With a base of
    // 1/90000 and a start of 9000, stamp 12600 becomes 0.14 - 0.10 = 0.04 seconds.
    const double timeBase = av_q2d(stream->time_base);
    const double start = stream->start_time == AV_NOPTS_VALUE ? 0.0 : stream->start_time * timeBase;
    // Used when the stream states no average rate; a stated rate of 25/1 is inverted to 0.04
    // seconds.
    double frameSeconds = 1.0 / 30.0;
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        frameSeconds = av_q2d(av_inv_q(stream->avg_frame_rate));

    int generation = 0;
    double loopOffset = 0;
    // Lies below zero so that a first frame stamped 0 keeps that time instead of being moved on by
    // the ordering check in deliver.
    double lastSeconds = -1;
    bool anyFrame = false;
    bool draining = false;
    bool ended = false;

    const auto rewind = [&]()
    {
        av->av_seek_frame(open.format, open.stream,
                          stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time,
                          AVSEEK_FLAG_BACKWARD);
        // The flush drops pictures buffered from before the seek. It also ends draining, since a
        // codec that was sent the null packet takes no more input until it is flushed.
        av->avcodec_flush_buffers(open.codec);
        draining = false;
        ended = false;
    };

    // Converts the decoded frame and queues it; false when the decoder is to stop.
    const auto deliver = [&]() -> bool
    {
        // Reuses the scaler while size and format stay the same and replaces it when the stream
        // changes them midway.
        open.scaler = av->sws_getCachedContext(open.scaler, open.frame->width, open.frame->height,
                                               static_cast<AVPixelFormat>(open.frame->format), width, height,
                                               AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!open.scaler)
        {
            fail("Cannot convert the pictures of " + m_path);
            return false;
        }
        Frame out;
        out.rgba.resize(static_cast<size_t>(width) * height * 4);
        // Rows upside down: textures keep the bottom row first.
        uint8_t* destination[4] = {out.rgba.data() + static_cast<size_t>(height - 1) * width * 4, nullptr,
                                   nullptr, nullptr};
        // A negative stride walks upwards from the last row. At 4 by 3 pixels the rows are written
        // at byte offsets 32, 16 and 0.
        int strides[4] = {-width * 4, 0, 0, 0};
        av->sws_scale(open.scaler, open.frame->data, open.frame->linesize, 0, open.frame->height, destination,
                      strides);
        const int64_t stamp = open.frame->best_effort_timestamp;
        double seconds = stamp == AV_NOPTS_VALUE ? lastSeconds + frameSeconds : stamp * timeBase - start;
        seconds += loopOffset;
        // Keeps times strictly rising even when stamps are missing, repeated or out of order;
        // TakeDue relies on that because it looks only at the front of the queue.
        if (seconds <= lastSeconds)
            seconds = lastSeconds + frameSeconds;
        lastSeconds = seconds;
        out.seconds = seconds;
        std::unique_lock<std::mutex> guard(m_lock);
        // Holds decoding back while the queue is full, which bounds memory to QueueSize pictures
        // plus the one in hand. Stop and restart must end the wait too, as the main thread may
        // take no more frames.
        m_changed.wait(
            guard,
            [&] { return m_stop || m_requestedGeneration != generation || m_queue.size() < QueueSize; });
        if (m_stop)
            return false;
        if (m_requestedGeneration != generation)
            return true; // dropped: the loop below starts over
        out.generation = generation;
        m_queue.push_back(std::move(out));
        anyFrame = true;
        m_ready.store(true);
        return true;
    };

    while (true)
    {
        {
            std::unique_lock<std::mutex> guard(m_lock);
            // After the last frame the thread sleeps instead of ending, so that a later Restart
            // can still play the file again.
            if (ended)
                m_changed.wait(guard, [&] { return m_stop || m_requestedGeneration != generation; });
            if (m_stop)
                return;
            if (m_requestedGeneration != generation)
            {
                generation = m_requestedGeneration;
                // Seeking can touch the file, so the lock is released first; otherwise the main
                // thread would stall in TakeDue.
                guard.unlock();
                rewind();
                loopOffset = 0;
                lastSeconds = -1;
                continue;
            }
        }
        if (!draining)
        {
            code = av->av_read_frame(open.format, open.packet);
            if (code == AVERROR_EOF)
            {
                draining = true;
                // The null packet marks the end of input: the codec then hands out its delayed
                // frames and finally reports AVERROR_EOF.
                av->avcodec_send_packet(open.codec, nullptr);
            }
            else if (code < 0)
                return fail("Cannot read video " + m_path + ": " + AvError(av, code));
            else
            {
                if (open.packet->stream_index == open.stream)
                    code = av->avcodec_send_packet(open.codec, open.packet);
                av->av_packet_unref(open.packet);
                if (code < 0 && code != AVERROR(EAGAIN))
                    return fail("Cannot decode video " + m_path + ": " + AvError(av, code));
            }
        }
        // One packet may yield no frame or several, so the codec is emptied until it asks for more
        // input with EAGAIN or reports the end.
        while ((code = av->avcodec_receive_frame(open.codec, open.frame)) == 0)
        {
            const bool goOn = deliver();
            av->av_frame_unref(open.frame);
            if (!goOn)
                return;
        }
        if (code == AVERROR_EOF)
        {
            if (!anyFrame)
                return fail("The video " + m_path + " has no frames");
            if (m_looping.load())
            {
                // Times go on rising across loops: with a last frame at 1.96 and a frame time of
                // 0.04, the next loop's frame 0 is queued at 2.00.
                loopOffset = lastSeconds + frameSeconds;
                rewind();
                // The next loop's first frame follows the last one by one frame time.
                lastSeconds = loopOffset - frameSeconds;
            }
            else
                ended = true;
        }
        else if (code != AVERROR(EAGAIN))
            return fail("Cannot decode video " + m_path + ": " + AvError(av, code));
    }
}

} // namespace engine
