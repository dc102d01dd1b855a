// FFmpeg is opened when the first video plays, not when the program starts: what is found, what
// a missing library gives, and that nothing of it is loaded before that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"
#include "engine/video/detail/Ffmpeg.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/ObjectLoaded.h"

using namespace engine;
using engine::detail::ffmpegObjectNames;
using test_support::objectLoaded;

namespace {

// Taken before main, after the loader has opened everything the program is linked with, so no
// test that opens a video first can hide a link-time dependency.
const bool g_codecAtStart = objectLoaded("libavcodec");
const bool g_formatAtStart = objectLoaded("libavformat");

std::vector<std::string> absentNames(const char* library) {
  return {"libsnare-absent-" + std::string(library) + ".so"};
}

std::vector<std::string> realAvutilOnly(const char* library) {
  if (std::string(library) == "avutil") return ffmpegObjectNames(library);
  return absentNames(library);
}

}  // namespace

TEST(FfmpegLoadTest, TheProgramStartsWithoutFfmpegLoaded) {
  EXPECT_FALSE(g_codecAtStart);
  EXPECT_FALSE(g_formatAtStart);
}

TEST(FfmpegLoadTest, NamesTheMajorVersionOfTheHeadersFirstThenThePlainName) {
  const auto names = ffmpegObjectNames("avcodec");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR));
  EXPECT_EQ(names[1], "libavcodec.so");
}

TEST(FfmpegLoadTest, OpensEveryFunctionTheDecoderCalls) {
  std::string why;
  const detail::Ffmpeg* ff = detail::ffmpeg(&why);
  ASSERT_NE(ff, nullptr) << why;
#define SNARE_EXPECT_FOUND(lib, fn) EXPECT_NE(ff->fn, nullptr) << #fn;
  SNARE_FFMPEG_FUNCTIONS(SNARE_EXPECT_FOUND)
#undef SNARE_EXPECT_FOUND
  EXPECT_TRUE(objectLoaded("libavformat"));
  EXPECT_EQ(detail::ffmpeg(nullptr), ff);  // opened once, kept
}

TEST(FfmpegLoadTest, AMissingLibraryIsNamedAndNothingIsFilledIn) {
  for (auto names : {&absentNames, &realAvutilOnly}) {
    detail::Ffmpeg ff;
    std::string why;
    EXPECT_FALSE(detail::loadFfmpeg(ff, names, &why));
    EXPECT_NE(why.find(names == &absentNames ? "libsnare-absent-avutil.so" : "libsnare-absent-swresample.so"),
              std::string::npos)
        << why;
    EXPECT_EQ(ff.av_frame_alloc, nullptr);
  }
}

TEST(FfmpegLoadTest, TheDecoderOpensTheFixtureThroughTheLoadedLibraries) {
  auto bytes = snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm");
  ASSERT_TRUE(bytes.has_value());
  VideoDecoder d;
  std::string why;
  ASSERT_TRUE(d.open(std::make_shared<const std::string>(std::move(*bytes)), &why)) << why;
  d.advanceTo(0.5);
  EXPECT_GT(d.frameNumber(), 0u);
  EXPECT_EQ(d.width(), 64);
}
