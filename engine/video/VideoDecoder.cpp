#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/video/detail/Ffmpeg.h"

namespace engine {

namespace {

constexpr int kIoBufferSize = 32 * 1024;
constexpr double kEpsilon = 1e-6;        // game time sums small steps; do not miss a picture by a rounding
constexpr double kCutShortMargin = 0.1;  // seconds missing before a file counts as cut short

// The file's bytes as an FFmpeg input.
struct MemoryInput {
  std::shared_ptr<const std::string> bytes;
  std::int64_t pos = 0;

  static int read(void* opaque, std::uint8_t* buf, int size) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const auto total = static_cast<std::int64_t>(in->bytes->size());
    const std::int64_t n = std::min<std::int64_t>(size, total - in->pos);
    if (n <= 0) return AVERROR_EOF;
    std::memcpy(buf, in->bytes->data() + in->pos, static_cast<std::size_t>(n));
    in->pos += n;
    return static_cast<int>(n);
  }
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const auto total = static_cast<std::int64_t>(in->bytes->size());
    std::int64_t to = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return total;
      case SEEK_SET:
        to = offset;
        break;
      case SEEK_CUR:
        to = in->pos + offset;
        break;
      case SEEK_END:
        to = total + offset;
        break;
      default:
        return -1;
    }
    if (to < 0 || to > total) return -1;
    in->pos = to;
    return to;
  }
};

std::string avError(const detail::Ffmpeg& ff, int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  ff.av_strerror(code, buf, sizeof buf);
  return buf;
}

}  // namespace

struct VideoDecoder::Impl {
  explicit Impl(const detail::Ffmpeg& functions) : ff(functions) {}

  const detail::Ffmpeg& ff;  // first, so the members below can allocate through it
  MemoryInput input;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  int videoIndex = -1;
  int soundIndex = -1;
  double startOffset = 0.0;   // the file's first timestamp, seconds
  double framePeriod = 0.04;  // seconds per picture when packets do not say

  AVFrame* current = ff.av_frame_alloc();
  AVFrame* next = ff.av_frame_alloc();
  AVFrame* soundFrame = ff.av_frame_alloc();
  AVPacket* packet = ff.av_packet_alloc();
  bool hasNext = false;
  double nextTime = 0.0;
  double lastPictureTime = -1.0;

  std::deque<AVPacket*> videoPackets;
  std::deque<AVPacket*> soundPackets;
  bool demuxDone = false;
  bool videoFlushed = false;
  bool videoDone = false;
  bool pictures = true;  // picture packets are queued and decoded
  bool soundFlushed = false;
  bool soundDone = false;

  std::shared_ptr<AudioStream> soundOut;
  std::vector<std::int16_t> soundBuffer;
  double soundDecodedTo = 0.0;

  struct Converted {
    std::vector<std::uint8_t> bytes;
    std::uint64_t frame = 0;  // the picture they hold
  };
  Converted pixels[2];  // one per PixelOrder, so both can be in use at once

  ~Impl() {
    for (auto* q : {&videoPackets, &soundPackets})
      for (AVPacket* p : *q) ff.av_packet_free(&p);
    ff.av_packet_free(&packet);
    ff.av_frame_free(&current);
    ff.av_frame_free(&next);
    ff.av_frame_free(&soundFrame);
    ff.sws_freeContext(scaler);
    ff.swr_free(&resampler);
    ff.avcodec_free_context(&video);
    ff.avcodec_free_context(&sound);
    ff.avformat_close_input(&format);
    if (io) {
      ff.av_freep(&io->buffer);
      ff.avio_context_free(&io);
    }
  }

  double seconds(std::int64_t ts, int stream) const {
    return static_cast<double>(ts) * av_q2d(format->streams[stream]->time_base) - startOffset;
  }

  // Reads one packet into the queue of its stream, raising `end` to where it ends.
  // False at the end of the file.
  bool readPacket(double& end, int& errors) {
    if (demuxDone) return false;
    const int r = ff.av_read_frame(format, packet);
    if (r < 0) {
      if (r != AVERROR_EOF) ++errors;  // a damaged tail ends the file where it breaks
      demuxDone = true;
      return false;
    }
    const int s = packet->stream_index;
    const std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (ts != AV_NOPTS_VALUE) {
      double last = seconds(ts + std::max<std::int64_t>(packet->duration, 0), s);
      if (s == videoIndex && packet->duration <= 0) last += framePeriod;
      end = std::max(end, last);
    }
    if ((s == videoIndex && pictures) || (s == soundIndex && soundOut)) {
      if (AVPacket* keep = ff.av_packet_alloc()) {
        ff.av_packet_move_ref(keep, packet);
        (s == videoIndex ? videoPackets : soundPackets).push_back(keep);
      }
    }
    ff.av_packet_unref(packet);
    return true;
  }

  // The next frame out of a decoder, feeding it packets from its queue as it asks.
  // False once the stream has ended (or its decoder broke).
  bool decodeFrame(AVCodecContext* codec, AVFrame* out, std::deque<AVPacket*>& queue, bool& flushed,
                   bool& done, double& end, int& errors) {
    while (!done) {
      const int r = ff.avcodec_receive_frame(codec, out);
      if (r == 0) return true;
      if (r != AVERROR(EAGAIN)) {
        if (r != AVERROR_EOF) ++errors;
        done = true;
        break;
      }
      while (queue.empty() && readPacket(end, errors)) {
      }
      if (queue.empty()) {
        if (flushed) {
          done = true;
          break;
        }
        ff.avcodec_send_packet(codec, nullptr);  // drain the pictures it still holds
        flushed = true;
        continue;
      }
      AVPacket* p = queue.front();
      queue.pop_front();
      if (ff.avcodec_send_packet(codec, p) < 0) ++errors;  // a damaged packet is skipped
      ff.av_packet_free(&p);
    }
    return false;
  }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(std::shared_ptr<const std::string> bytes, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    impl_.reset();
    return false;
  };
  if (!bytes || bytes->empty()) return fail("the file is empty");
  std::string unavailable;
  const detail::Ffmpeg* ff = detail::ffmpeg(&unavailable);
  if (!ff) return fail(unavailable);
  ff->av_log_set_level(AV_LOG_FATAL);  // problems come back as results and reach the game's log once
  impl_ = std::make_unique<Impl>(*ff);
  Impl& d = *impl_;
  if (!d.current || !d.next || !d.soundFrame || !d.packet) return fail("out of memory");
  d.input.bytes = std::move(bytes);

  auto* buffer = static_cast<unsigned char*>(d.ff.av_malloc(kIoBufferSize));
  if (!buffer) return fail("out of memory");
  d.io = d.ff.avio_alloc_context(buffer, kIoBufferSize, 0, &d.input, &MemoryInput::read, nullptr,
                                 &MemoryInput::seek);
  if (!d.io) {
    d.ff.av_free(buffer);
    return fail("out of memory");
  }
  d.format = d.ff.avformat_alloc_context();
  if (!d.format) return fail("out of memory");
  d.format->pb = d.io;
  d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (int r = d.ff.avformat_open_input(&d.format, "", nullptr, nullptr); r < 0)
    return fail("not a video file (" + avError(d.ff, r) + ")");
  if (int r = d.ff.avformat_find_stream_info(d.format, nullptr); r < 0)
    return fail("unreadable streams (" + avError(d.ff, r) + ")");

  const AVCodec* videoCodec = nullptr;
  d.videoIndex = d.ff.av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
  if (d.videoIndex < 0 || !videoCodec) return fail("no video stream that can be decoded");
  AVStream* vs = d.format->streams[d.videoIndex];
  d.video = d.ff.avcodec_alloc_context3(videoCodec);
  if (!d.video || d.ff.avcodec_parameters_to_context(d.video, vs->codecpar) < 0)
    return fail("bad video parameters");
  d.video->thread_count = 1;  // the game makes no threads of its own; one picture is cheap
  if (int r = d.ff.avcodec_open2(d.video, videoCodec, nullptr); r < 0)
    return fail("video decoder failed (" + avError(d.ff, r) + ")");

  AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) d.framePeriod = av_q2d(av_inv_q(rate));
  if (d.format->start_time != AV_NOPTS_VALUE)
    d.startOffset = static_cast<double>(d.format->start_time) / AV_TIME_BASE;
  if (d.format->duration > 0) declaredLength_ = static_cast<double>(d.format->duration) / AV_TIME_BASE;

  const AVCodec* soundCodec = nullptr;
  d.soundIndex = d.ff.av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, d.videoIndex, &soundCodec, 0);
  if (d.soundIndex >= 0 && soundCodec) {
    AVCodecContext* s = d.ff.avcodec_alloc_context3(soundCodec);
    if (s) s->thread_count = 1;
    if (s && d.ff.avcodec_parameters_to_context(s, d.format->streams[d.soundIndex]->codecpar) >= 0 &&
        d.ff.avcodec_open2(s, soundCodec, nullptr) >= 0) {
      d.sound = s;
    } else {
      d.ff.avcodec_free_context(&s);  // the picture still plays without its sound
      ++errors_;
    }
  }
  // Every stream other than these two is dropped at the demuxer.
  for (unsigned i = 0; i < d.format->nb_streams; ++i)
    if (static_cast<int>(i) != d.videoIndex && static_cast<int>(i) != d.soundIndex)
      d.format->streams[i]->discard = AVDISCARD_ALL;
  return true;
}

void VideoDecoder::setSoundOutput(std::shared_ptr<AudioStream> stream) {
  if (!impl_ || !impl_->sound) return;
  Impl& d = *impl_;
  d.ff.swr_free(&d.resampler);
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  const bool made =
      stream && d.ff.swr_alloc_set_opts2(&d.resampler, &stereo, AV_SAMPLE_FMT_S16, AudioSystem::kRate,
                                         &d.sound->ch_layout, d.sound->sample_fmt, d.sound->sample_rate, 0,
                                         nullptr) >= 0;
  // A mono track goes to both sides at full level, as the mixer does with mono clips (the
  // resampler's own mix would take 3 dB off).
  const double monoToBoth[2] = {1.0, 1.0};
  if (made && d.sound->ch_layout.nb_channels == 1) d.ff.swr_set_matrix(d.resampler, monoToBoth, 1);
  if (made && d.ff.swr_init(d.resampler) >= 0) {
    d.soundOut = std::move(stream);
  } else {
    d.ff.swr_free(&d.resampler);
    d.soundOut.reset();
  }
}

void VideoDecoder::setPictures(bool decode) {
  if (impl_) impl_->pictures = decode;
}

int VideoDecoder::width() const { return impl_ && frameNumber_ > 0 ? impl_->current->width : 0; }
int VideoDecoder::height() const { return impl_ && frameNumber_ > 0 ? impl_->current->height : 0; }

void VideoDecoder::advanceTo(double seconds) {
  if (!impl_ || finished_ || seconds < position_) return;
  position_ = seconds;
  Impl& d = *impl_;

  // Pictures nobody will see: read on only as far as the position, for where the file ends
  // (to its very end once the position passes the length the header gives, which is where a
  // file whose last packet runs over it ends).
  if (!d.pictures) {
    const bool pastHeader = declaredLength_ > 0 && seconds + kEpsilon >= declaredLength_;
    while ((end_ <= seconds + kEpsilon || pastHeader) && d.readPacket(end_, errors_)) {
    }
    d.videoDone = d.demuxDone;
  }
  // Pictures: show the latest one whose time has come; keep the one after it ready.
  for (; d.pictures;) {
    if (!d.hasNext) {
      if (!d.decodeFrame(d.video, d.next, d.videoPackets, d.videoFlushed, d.videoDone, end_, errors_)) break;
      const std::int64_t ts = d.next->best_effort_timestamp;
      d.nextTime = ts != AV_NOPTS_VALUE ? d.seconds(ts, d.videoIndex) : d.lastPictureTime + d.framePeriod;
      d.hasNext = true;
    }
    if (d.nextTime > seconds + kEpsilon && frameNumber_ > 0) break;
    std::swap(d.current, d.next);
    d.lastPictureTime = d.nextTime;
    d.hasNext = false;
    ++frameNumber_;
  }

  // Sound: keep a short lead over the position, filling gaps in the track with silence.
  if (d.soundOut && d.resampler) {
    while (d.soundDecodedTo < seconds + kSoundLead &&
           d.decodeFrame(d.sound, d.soundFrame, d.soundPackets, d.soundFlushed, d.soundDone, end_, errors_)) {
      const AVFrame* f = d.soundFrame;
      const std::int64_t ts = f->best_effort_timestamp;
      const double at = ts != AV_NOPTS_VALUE ? d.seconds(ts, d.soundIndex) : d.soundDecodedTo;
      if (at > d.soundDecodedTo + 0.001) {
        const auto gap = static_cast<std::size_t>((at - d.soundDecodedTo) * AudioSystem::kRate);
        d.soundBuffer.assign(gap * 2, 0);
        d.soundOut->push(d.soundBuffer.data(), gap);
      }
      const int cap = d.ff.swr_get_out_samples(d.resampler, f->nb_samples);
      if (cap <= 0) continue;
      d.soundBuffer.resize(static_cast<std::size_t>(cap) * 2);
      auto* out = reinterpret_cast<std::uint8_t*>(d.soundBuffer.data());
      const int got = d.ff.swr_convert(d.resampler, &out, cap,
                                       const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
      if (got > 0) d.soundOut->push(d.soundBuffer.data(), static_cast<std::size_t>(got));
      d.soundDecodedTo = std::max(d.soundDecodedTo, at + static_cast<double>(f->nb_samples) / f->sample_rate);
    }
  }

  // The end: no picture left and the position past everything the file holds. The last sound
  // packet may run past the length the header gives (encoder padding that is never heard); a
  // file cut short ends with its last packet.
  if (d.videoDone && !d.hasNext && d.demuxDone) {
    if (declaredLength_ > 0) {
      cutShort_ = end_ < declaredLength_ - kCutShortMargin;
      end_ = std::min(end_, declaredLength_);
    }
    if (seconds + kEpsilon >= end_) finished_ = true;
  }
}

const std::uint8_t* VideoDecoder::pixels(PixelOrder order) {
  if (!impl_ || frameNumber_ == 0) return nullptr;
  Impl& d = *impl_;
  auto& out = d.pixels[order == PixelOrder::Rgba ? 0 : 1];
  if (out.frame == frameNumber_) return out.bytes.data();
  const AVFrame* f = d.current;
  const AVPixelFormat to = order == PixelOrder::Rgba ? AV_PIX_FMT_RGBA : AV_PIX_FMT_BGRA;
  d.scaler = d.ff.sws_getCachedContext(d.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                       f->width, f->height, to, SWS_POINT, nullptr, nullptr, nullptr);
  if (!d.scaler) return nullptr;
  out.bytes.resize(static_cast<std::size_t>(f->width) * static_cast<std::size_t>(f->height) * 4);
  std::uint8_t* dst[4] = {out.bytes.data(), nullptr, nullptr, nullptr};
  int stride[4] = {f->width * 4, 0, 0, 0};
  d.ff.sws_scale(d.scaler, f->data, f->linesize, 0, f->height, dst, stride);
  out.frame = frameNumber_;
  return out.bytes.data();
}

}  // namespace engine
