/*
 * Declares a table of function pointers into the FFmpeg libraries, generated from a single macro
 * list. Each entry pairs a function with the library that exports it; the class expands the list
 * into members, and Load expands it again to look them up. The member types come from the FFmpeg
 * headers, so the compiler checks a call through the table like a direct one, while these calls
 * need no link to the libraries. Callers fetch the table with Get, test it for null and then call
 * through it, as in av->av_frame_alloc().
 */
#pragma once

// The FFmpeg headers are plain C and set no linkage themselves. Without this block the functions
// would be declared with C++ linkage, which is not how the libraries export them.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <vector>

namespace engine
{

// Every video library function the engine calls, with the library that holds it.
#define ENGINE_LIBAV_FUNCTIONS(X)                                                                            \
    X(Util, av_frame_alloc)                                                                                  \
    X(Util, av_frame_free)                                                                                   \
    X(Util, av_frame_get_buffer)                                                                             \
    X(Util, av_frame_make_writable)                                                                          \
    X(Util, av_frame_unref)                                                                                  \
    X(Util, av_log_set_level)                                                                                \
    X(Util, av_strerror)                                                                                     \
    X(Scale, sws_freeContext)                                                                                \
    X(Scale, sws_getCachedContext)                                                                           \
    X(Scale, sws_getContext)                                                                                 \
    X(Scale, sws_scale)                                                                                      \
    X(Codec, av_packet_alloc)                                                                                \
    X(Codec, av_packet_free)                                                                                 \
    X(Codec, av_packet_rescale_ts)                                                                           \
    X(Codec, av_packet_unref)                                                                                \
    X(Codec, avcodec_alloc_context3)                                                                         \
    X(Codec, avcodec_find_encoder)                                                                           \
    X(Codec, avcodec_flush_buffers)                                                                          \
    X(Codec, avcodec_free_context)                                                                           \
    X(Codec, avcodec_open2)                                                                                  \
    X(Codec, avcodec_parameters_from_context)                                                                \
    X(Codec, avcodec_parameters_to_context)                                                                  \
    X(Codec, avcodec_receive_frame)                                                                          \
    X(Codec, avcodec_receive_packet)                                                                         \
    X(Codec, avcodec_send_frame)                                                                             \
    X(Codec, avcodec_send_packet)                                                                            \
    X(Format, av_find_best_stream)                                                                           \
    X(Format, av_interleaved_write_frame)                                                                    \
    X(Format, av_read_frame)                                                                                 \
    X(Format, av_seek_frame)                                                                                 \
    X(Format, av_write_trailer)                                                                              \
    X(Format, avformat_alloc_output_context2)                                                                \
    X(Format, avformat_close_input)                                                                          \
    X(Format, avformat_find_stream_info)                                                                     \
    X(Format, avformat_free_context)                                                                         \
    X(Format, avformat_new_stream)                                                                           \
    X(Format, avformat_open_input)                                                                           \
    X(Format, avformat_write_header)                                                                         \
    X(Format, avio_closep)                                                                                   \
    X(Format, avio_open)

/// The video libraries, opened on first use rather than linked: loading them and everything they
/// pull in took most of the process start (about 45 ms), and most runs never show a video.
class LibAv
{
  public:
    // The values index both the file names and the open handles in Load, and the first column of
    // the function list names them. Their order must therefore match the order in which Get lists
    // the files: a library added in the middle shifts the later ones, and they would be looked up
    // in the wrong file.
    enum Library
    {
        Util,
        Scale,
        Codec,
        Format,
        // Has to stay last: its value, 4 here, is the number of real entries above it. It sizes
        // the handle array and is the exact number of file names Load accepts.
        LibraryCount
    };

// For av_frame_alloc this gives a member of that name with the type of a pointer to the FFmpeg
// function. The leading :: picks the global function rather than the member being declared, and
// decltype only inspects the type, so no reference to the function reaches the linker. The library
// argument is needed only when Load resolves the names.
#define ENGINE_LIBAV_POINTER(library, name) decltype(&::name) name = nullptr;
    // A new function needs just one more entry in the list, which adds both the member and its
    // lookup. Helpers that the FFmpeg headers define inline, such as av_q2d, need no entry and are
    // called directly.
    ENGINE_LIBAV_FUNCTIONS(ENGINE_LIBAV_POINTER)
#undef ENGINE_LIBAV_POINTER

    /// The loaded libraries, opened once per process; null when one of them or one of its functions
    /// is missing, with the reason in `error`.
    static const LibAv* Get(std::string* error = nullptr);
    /// Opens the libraries by these file names (one per Library, in order); null with the reason in
    /// `error` when one cannot be opened or lacks a function. The libraries stay open.
    static const LibAv* Load(const std::vector<std::string>& files, std::string* error);
};

} // namespace engine
