#pragma once
// Private to the video module: FFmpeg's functions, reached through the shared objects opened
// when the first video plays. Linking them into the program made every start pay for relocating
// FFmpeg and the hundred-odd libraries it pulls in, although most runs never show a video.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <vector>

namespace engine::detail {

// Every FFmpeg function the decoder calls, with the library that holds it.
#define SNARE_FFMPEG_FUNCTIONS(X)           \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_free)                        \
  X(avutil, av_freep)                       \
  X(avutil, av_log_set_level)               \
  X(avutil, av_malloc)                      \
  X(avutil, av_strerror)                    \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_move_ref)            \
  X(avcodec, av_packet_unref)               \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, avcodec_send_packet)           \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_read_frame)                \
  X(avformat, avformat_alloc_context)       \
  X(avformat, avformat_close_input)         \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_open_input)          \
  X(avformat, avio_alloc_context)           \
  X(avformat, avio_context_free)            \
  X(swresample, swr_alloc_set_opts2)        \
  X(swresample, swr_convert)                \
  X(swresample, swr_free)                   \
  X(swresample, swr_get_out_samples)        \
  X(swresample, swr_init)                   \
  X(swresample, swr_set_matrix)             \
  X(swscale, sws_freeContext)               \
  X(swscale, sws_getCachedContext)          \
  X(swscale, sws_scale)

struct Ffmpeg {
#define SNARE_FFMPEG_MEMBER(lib, name) decltype(&::name) name = nullptr;
  SNARE_FFMPEG_FUNCTIONS(SNARE_FFMPEG_MEMBER)
#undef SNARE_FFMPEG_MEMBER
};

/// The shared-object names tried for one library, in order: the name of the major version the
/// headers describe (what Debian installs, on every architecture), then the plain name that an
/// app bundles (Android).
std::vector<std::string> ffmpegObjectNames(const char* library);

/// Opens the libraries and looks up every function, from `objectNames(library)` for each of
/// "avutil", "swresample", "swscale", "avcodec", "avformat". False, with what is missing in
/// `why`, when a library cannot be opened or lacks a function; the libraries then stay closed.
bool loadFfmpeg(Ffmpeg& out, std::vector<std::string> (*objectNames)(const char* library), std::string* why);

/// The process's FFmpeg, opened on the first call (with ffmpegObjectNames) and kept open for the
/// rest of the run; nullptr with the reason in `why` when it cannot be had. The first call
/// decides: later ones give the same answer without trying again.
const Ffmpeg* ffmpeg(std::string* why);

}  // namespace engine::detail
