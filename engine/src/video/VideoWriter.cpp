/*
 * Encodes a sequence of painted RGBA pictures as MPEG-4 video, in a container chosen from the file
 * name. Write sets up the container, encoder and scaler, then for each frame paints, converts to
 * YUV, encodes, and lets Drain move finished packets into the file. The order is fixed: the header
 * precedes all packets, and the encoder is flushed before the trailer. Any failure returns false
 * with a reason, and the destructor of Output releases what exists so far.
 */
#include "engine/video/VideoWriter.h"

#include "video/LibAv.h"

namespace engine
{
namespace
{
struct Output
{
    const LibAv* av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool fileOpen = false;
    ~Output()
    {
        av->av_packet_free(&packet);
        av->av_frame_free(&frame);
        av->sws_freeContext(scaler);
        av->avcodec_free_context(&codec);
        // The file handle sits inside the format context, so it is closed before the context is
        // freed, and only if avio_open succeeded.
        if (format && fileOpen)
            av->avio_closep(&format->pb);
        av->avformat_free_context(format);
    }
};

bool Drain(Output& out, AVStream* stream)
{
    const LibAv* av = out.av;
    int code;
    while ((code = av->avcodec_receive_packet(out.codec, out.packet)) == 0)
    {
        // The encoder counts in frames, while writing the header may change the stream's time
        // base. At 25 frames per second and a stream base of 1/12800, time 1 becomes 512.
        av->av_packet_rescale_ts(out.packet, out.codec->time_base, stream->time_base);
        out.packet->stream_index = stream->index;
        if (av->av_interleaved_write_frame(out.format, out.packet) < 0)
            return false;
    }
    // EAGAIN means the encoder wants another frame and EOF that it is fully flushed; both are
    // normal ends, other codes are errors.
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF;
}
} // namespace

bool VideoWriter::Write(const std::string& path, int width, int height, int framesPerSecond, int frameCount,
                        const FramePainter& paint, std::string* error)
{
    const auto fail = [error](const char* why)
    {
        if (error)
            *error = why;
        return false;
    };
    // Width and height must be even because YUV420P stores colour at half the size in both
    // directions.
    if (width <= 0 || height <= 0 || width % 2 || height % 2 || framesPerSecond <= 0 || frameCount <= 0)
        return fail("bad clip size, rate or length");
    std::string why;
    const LibAv* av = LibAv::Get(&why);
    if (!av)
    {
        if (error)
            *error = why;
        return false;
    }
    Output out{av};
    if (av->avformat_alloc_output_context2(&out.format, nullptr, nullptr, path.c_str()) < 0 || !out.format)
        return fail("no container for the file name");
    const AVCodec* codec = av->avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec)
        return fail("no MPEG-4 encoder");
    AVStream* stream = av->avformat_new_stream(out.format, nullptr);
    out.codec = av->avcodec_alloc_context3(codec);
    if (!stream || !out.codec)
        return fail("out of memory");
    out.codec->width = width;
    out.codec->height = height;
    out.codec->time_base = AVRational{1, framesPerSecond};
    out.codec->framerate = AVRational{framesPerSecond, 1};
    out.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    out.codec->gop_size = 12;
    // Four bits per pixel each second: 640 by 480 gives 1,228,800. The cast keeps the product from
    // overflowing int.
    out.codec->bit_rate = static_cast<int64_t>(width) * height * 4;
    // Some containers, MP4 among them, keep the codec's setup data in the file header. The flag
    // has to be set before the encoder opens.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
        out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (av->avcodec_open2(out.codec, codec, nullptr) < 0)
        return fail("cannot open the encoder");
    if (av->avcodec_parameters_from_context(stream->codecpar, out.codec) < 0)
        return fail("cannot describe the stream");
    stream->time_base = out.codec->time_base;
    if (av->avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("cannot create the file");
    out.fileOpen = true;
    if (av->avformat_write_header(out.format, nullptr) < 0)
        return fail("cannot write the header");
    out.frame = av->av_frame_alloc();
    out.packet = av->av_packet_alloc();
    if (!out.frame || !out.packet)
        return fail("out of memory");
    out.frame->format = out.codec->pix_fmt;
    out.frame->width = width;
    out.frame->height = height;
    if (av->av_frame_get_buffer(out.frame, 0) < 0)
        return fail("out of memory");
    out.scaler = av->sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!out.scaler)
        return fail("cannot convert the pictures");
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < frameCount; ++i)
    {
        // Clears the previous picture, so paint starts from zeroed pixels each time.
        std::fill(rgba.begin(), rgba.end(), uint8_t{0});
        paint(i, rgba);
        // The encoder may still hold the last frame's buffer; this makes a fresh copy in that case
        // instead of overwriting it.
        if (av->av_frame_make_writable(out.frame) < 0)
            return fail("out of memory");
        const uint8_t* source[4] = {rgba.data(), nullptr, nullptr, nullptr};
        // Rows go in top first, so the first row of rgba becomes the top of the picture.
        const int strides[4] = {width * 4, 0, 0, 0};
        av->sws_scale(out.scaler, source, strides, 0, height, out.frame->data, out.frame->linesize);
        // Counted in units of the encoder's time base, so at 25 frames per second frame 50 appears
        // at 2 seconds.
        out.frame->pts = i;
        if (av->avcodec_send_frame(out.codec, out.frame) < 0 || !Drain(out, stream))
            return fail("cannot encode a frame");
    }
    // The null frame makes the encoder release the packets it still holds; without it the end of
    // the clip could be lost.
    if (av->avcodec_send_frame(out.codec, nullptr) < 0 || !Drain(out, stream))
        return fail("cannot finish the encoding");
    if (av->av_write_trailer(out.format) < 0)
        return fail("cannot finish the file");
    return true;
}

} // namespace engine
