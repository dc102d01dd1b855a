// A silent run reads a plain WAV's length from its header alone. It must be the very length the
// whole-file decode gives (which matches a run with sound to the sample), and anything less
// plain must be left to that decode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/WavLength.h"
#include "engine/core/Assets.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;

namespace {

constexpr int kRate = AudioSystem::kRate;

std::optional<double> fromHeader(const std::string& wav) {
  return detail::plainWavSeconds(std::string_view(wav).substr(0, 4096), wav.size(), kRate);
}

double decoded(const std::string& wav) {
  double seconds = -1;
  std::string why;
  EXPECT_TRUE(detail::wavSeconds(wav, kRate, &seconds, &why)) << why;
  return seconds;
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST(WavLength, EveryClipOfTheGameHasTheDecodedLengthFromItsHeader) {
  int plain = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Assets::root() + "/sounds")) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().string());
    const auto bytes = snare_test::readFile(entry.path().string());
    ASSERT_TRUE(bytes.has_value());
    const std::optional<double> quick = fromHeader(*bytes);
    if (!quick) continue;
    ++plain;
    EXPECT_EQ(*quick, decoded(*bytes));  // to the last bit
  }
  EXPECT_GT(plain, 10);  // the game's own clips are all plain
}

TEST(WavLength, OnlyThePlainestFilesAreReadFromTheHeader) {
  const std::string mono = snare_test::makeWav(0.3, 440, 3000);
  // A stereo file: the same header with two channels and twice the bytes a frame.
  std::string stereo = mono;
  stereo[22] = 2;
  put32(stereo, 28, kRate * 4);
  stereo[32] = 4;
  // A LIST chunk before the data, as editors write: still plain.
  std::string listed = mono.substr(0, 36) + std::string("LIST\4\0\0\0abcd", 12) + mono.substr(36);
  put32(listed, 4, static_cast<std::uint32_t>(listed.size() - 8));
  struct Case {
    const char* name;
    std::string wav;
    bool plain;
  };
  std::string truncated = mono.substr(0, mono.size() - 100);
  std::string eightBit = mono;
  eightBit[34] = 8;
  std::string otherRate = snare_test::makeWav(0.3, 440, 3000, 22050);
  std::string halfFrame = mono + "x";  // a data chunk of an odd length and a file to match
  put32(halfFrame, 4, static_cast<std::uint32_t>(halfFrame.size() - 8));
  put32(halfFrame, 40, static_cast<std::uint32_t>(halfFrame.size() - 44));
  std::string oddChunk = mono.substr(0, 36) + std::string("junk\3\0\0\0abc\0", 12) + mono.substr(36);
  put32(oddChunk, 4, static_cast<std::uint32_t>(oddChunk.size() - 8));
  std::string riffShort = mono;
  put32(riffShort, 4, 0);
  const Case cases[] = {
      {"mono", mono, true},
      {"stereo", stereo, true},
      {"list chunk", listed, true},
      {"truncated data", truncated, false},
      {"8-bit", eightBit, false},
      {"another rate", otherRate, false},
      {"half a frame", halfFrame, false},
      {"odd chunk", oddChunk, false},
      {"RIFF size 0", riffShort, false},
      {"not a WAV", "OggS and more", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> quick = fromHeader(c.wav);
    EXPECT_EQ(quick.has_value(), c.plain);
    if (quick) {
      EXPECT_EQ(*quick, decoded(c.wav));
    }
  }
}

}  // namespace
