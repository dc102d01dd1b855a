// Sheets loaded ahead: the same sprites and warnings as sheets loaded when first asked for,
// files decoded off the drawing thread, textures made a few at a time.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSheets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

// Runs SpriteLibrary against a scratch folder holding good, pictureless, damaged and malformed
// sheets, either asking with find alone or calling preload first. The fixture's loader has a
// decoding half that may run on any thread and a texture half that must stay on the test's thread.
// Both leave traces in the fixture, which the tests read to tell where decoding ran and how many
// textures were made.
class SpritePreload : public ::testing::Test {
 protected:
  void SetUp() override {
    // "far" starts at x 30 while the picture is 16 pixels wide, so the index is readable but this
    // frame lies outside; "box" covers x 0 to 8 and fits.
    assets_.writeIndex("props", R"({"pixelsPerUnit": 24, "frames": {"box": {"x": 0, "y": 0, "w": 8, "h": 4},
                                    "far": {"x": 30, "y": 0, "w": 8, "h": 4}}})");
    assets_.writePicture("props", 16, 8, 0xffff0000, 0xff00ff00);
    assets_.writeIndex("tiles", R"({"frames": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    assets_.writePicture("tiles", 4, 4, 0xff0000ff, 0xff0000ff);
    assets_.writeIndex("nopicture", R"({"frames": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    assets_.writeIndex("damaged", R"({"frames": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    std::ofstream(assets_.dir() / "sprites" / "damaged.png") << "not a picture";
    assets_.writeIndex("badindex", R"({"frames": 3})");
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // Each library is local to its test, so its textures are released before the renderer that
    // owns them goes.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }

  // The two-half loader the renderer uses, recording on which threads its halves ran.
  void giveLoader(SpriteLibrary& lib) {
    lib.setTextureLoader(
        [this](const std::string& png, std::string& error) {
          if (std::this_thread::get_id() != main_) decodedElsewhere_ = true;
          SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
          if (!s) error = std::string("not a readable PNG: ") + IMG_GetError();
          return s ? std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface) : nullptr;
        },
        [this](SDL_Surface& picture, int& w, int& h, std::string&) {
          // SDL's renderer is to be used from the thread that created it, so textures may not be
          // made in the background.
          EXPECT_EQ(std::this_thread::get_id(), main_);
          ++made_;
          w = picture.w;
          h = picture.h;
          return std::shared_ptr<SDL_Texture>(SDL_CreateTextureFromSurface(renderer_, &picture),
                                              SDL_DestroyTexture);
        });
  }

  test_sheets::ScratchAssets assets_{"sprite-preload"};
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::thread::id main_ = std::this_thread::get_id();
  // Atomic because the decoding half may write it from another thread; made_ can be a plain int,
  // since the half that counts stays on the test's thread.
  std::atomic<bool> decodedElsewhere_{false};
  int made_ = 0;
};

const std::vector<std::string> kSheets = {"props", "tiles", "nopicture", "damaged", "badindex", "missing"};
// props/box comes again at the end, to show that a repeated request gives the same sprite and no
// further warning.
const std::vector<std::string> kRefs = {"props/box", "props/far",  "props/none", "tiles/a",  "nopicture/a",
                                        "damaged/a", "badindex/a", "missing/a",  "props/box"};

TEST_F(SpritePreload, GivesTheSameSpritesAndWarningsAsLoadingOnFirstUse) {
  struct Seen {
    std::vector<std::string> sprites;
    std::vector<std::string> warnings;
  };
  // Each run has its own log and library, so the second cannot profit from sheets the first
  // loaded.
  auto look = [&](bool preload) {
    Log log;
    log.setQuiet(true);
    SpriteLibrary lib(&log);
    giveLoader(lib);
    // No finishPreloaded follows, so find is called while sheets may still be decoding and must
    // give the right answer anyway.
    if (preload) lib.preload(kSheets);
    Seen seen;
    for (const std::string& ref : kRefs) {
      const Sprite* s = lib.find(ref);
      seen.sprites.push_back(!s ? "none"
                                : std::to_string(s->frame.x) + "," + std::to_string(s->frame.w) + " of " +
                                      std::to_string(s->textureW) + "x" + std::to_string(s->textureH) +
                                      (s->texture ? " drawn" : " blank"));
    }
    seen.warnings = log.warnings();
    return seen;
  };
  const Seen asked = look(false);
  const Seen ahead = look(true);
  EXPECT_EQ(ahead.sprites, asked.sprites);
  // Vectors compare element by element, so the warnings must also come in the same order, however
  // the background decoding was timed.
  EXPECT_EQ(ahead.warnings, asked.warnings);
  ASSERT_EQ(asked.sprites.size(), kRefs.size());
  EXPECT_EQ(asked.sprites[0], "0,8 of 16x8 drawn");
  EXPECT_EQ(asked.sprites[1], "none");  // outside the picture
  // Of the nine references, props/box twice and tiles/a are good, which leaves six faulty ones.
  EXPECT_EQ(asked.warnings.size(), 6u);
}

TEST_F(SpritePreload, DecodesInTheBackgroundAndMakesAFewTexturesAtATime) {
  Log log;
  log.setQuiet(true);
  SpriteLibrary lib(&log);
  giveLoader(lib);
  lib.preload({"props", "tiles", "damaged"});
  int finished = 0;
  // Decoding takes an unknown time, so this polls with a 1 ms pause; the limit of 2000 tries makes
  // a stuck load fail instead of hanging. Three sheets at two a call need at least two calls.
  for (int tries = 0; finished < 3 && tries < 2000; ++tries) {
    const int now = lib.finishPreloaded(2);
    EXPECT_LE(now, 2);
    finished += now;
    if (finished < 3) SDL_Delay(1);
  }
  // The damaged sheet counts as finished too, though it yields no texture.
  EXPECT_EQ(finished, 3);
  EXPECT_TRUE(decodedElsewhere_);
  EXPECT_EQ(made_, 2);  // the damaged picture gives no texture
  EXPECT_EQ(lib.finishPreloaded(2), 0);
  ASSERT_NE(lib.find("tiles/a"), nullptr);
  EXPECT_EQ(made_, 2);                  // found among the finished sheets, not loaded again
  EXPECT_TRUE(log.warnings().empty());  // problems are told when a sprite is asked for
  EXPECT_EQ(lib.find("damaged/a"), nullptr);
  EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(SpritePreload, NothingLoadsAheadWithoutALoaderAndUnfinishedLoadsEndSafely) {
  {
    SpriteLibrary lib;
    lib.preload(kSheets);
    EXPECT_EQ(lib.finishPreloaded(10), 0);  // headless: the indexes load when asked for
    EXPECT_NE(lib.find("props/box"), nullptr);
  }
  // Even rounds destroy the library right after preload, odd ones after a find; repeating varies
  // how far the thread has got.
  for (int i = 0; i < 20; ++i) {  // gone while its thread may still be reading
    SpriteLibrary lib;
    giveLoader(lib);
    lib.preload(kSheets);
    if (i % 2) {
      EXPECT_NE(lib.find("tiles/a"), nullptr);
    }
  }
}

// Two props names give one entry, while "nosheet", which has no slash, and the empty name give
// none.
TEST(SpriteSheets, OfSpritesAndAnimationsEachOnce) {
  EXPECT_EQ(SpriteLibrary::sheetsOf({"props/box", "tiles/a", "props/ball", "nosheet", ""}, {}),
            (std::vector<std::string>{"props", "tiles"}));
}

}  // namespace
