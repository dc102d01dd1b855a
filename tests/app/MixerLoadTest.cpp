// SDL_mixer is opened with the sound device, not when the program starts: what is found, what
// a missing library gives, and that nothing of it is loaded before that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/detail/Mixer.h"
#include "tests/support/ObjectLoaded.h"

using namespace engine;
using test_support::objectLoaded;

namespace {

// Taken before main, after the loader has opened everything the program is linked with (this
// program links the engine as the game does), so no test that opens the mixer first can hide a
// link-time dependency.
const bool g_mixerAtStart = objectLoaded("libSDL2_mixer");

}  // namespace

TEST(MixerLoadTest, TheProgramStartsWithoutTheMixerLoaded) { EXPECT_FALSE(g_mixerAtStart); }

TEST(MixerLoadTest, OpensEveryFunctionTheEngineCalls) {
  std::string why;
  const detail::Mixer* mix = detail::mixer(&why);
  ASSERT_NE(mix, nullptr) << why;
#define SNARE_EXPECT_FOUND(fn) EXPECT_NE(mix->fn, nullptr) << #fn;
  SNARE_MIXER_FUNCTIONS(SNARE_EXPECT_FOUND)
#undef SNARE_EXPECT_FOUND
  EXPECT_TRUE(objectLoaded("libSDL2_mixer"));
  EXPECT_EQ(detail::mixer(nullptr), mix);  // opened once, kept
  EXPECT_EQ(detail::loadedMixer(), mix);
}

TEST(MixerLoadTest, EveryNameTriedIsNamedWhenNoneOpens) {
  detail::Mixer mix;
  std::string why;
  EXPECT_FALSE(detail::loadMixer(mix, {"libsnare-absent-mixer.so.0", "libsnare-absent-mixer.so"}, &why));
  EXPECT_NE(why.find("libsnare-absent-mixer.so.0, libsnare-absent-mixer.so"), std::string::npos) << why;
  EXPECT_EQ(mix.Mix_OpenAudioDevice, nullptr);
}

TEST(MixerLoadTest, ALibraryWithoutTheFunctionsIsRefusedAndNothingIsFilledIn) {
  // SDL itself opens but holds none of the mixer's functions.
  detail::Mixer mix;
  std::string why;
  EXPECT_FALSE(detail::loadMixer(mix, {"libSDL2-2.0.so.0"}, &why));
  EXPECT_NE(why.find("lacks Mix_AllocateChannels"), std::string::npos) << why;
  EXPECT_EQ(mix.Mix_AllocateChannels, nullptr);
}
