// The death map: --deaths lists where and by what the Kid died without changing the run's
// trace or state, and the drawing program marks exactly those places on the game's own picture
// of the stage. Both go through the built programs, as tools/deathmap uses them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/DeathMarks.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::ProgramRun;
using test_support::readFile;
using test_support::runProgram;

// A place in picture pixels, with x to the right and y down. It holds fractions because the centre
// of a group often falls between pixels.
struct Point {
  double x = 0, y = 0;
};

// The programs run as separate processes, so a test learns what they did from their exit code,
// their error text and the files they leave in dir_. Each test gets a fresh folder, so no output
// of an earlier test can be taken for its own.
class DeathMap : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::freshTempFolder("deathmap"); }
  void TearDown() override { fs::remove_all(dir_); }

  // The three-death run of stage 1, headless, with its deaths, trace and state written.
  ProgramRun playThreeDeaths(const std::string& extra) {
    // Seed, input script and frame count are fixed, so two calls differ only by `extra`. The space
    // that ends the literal keeps `extra` apart from the input path.
    return runProgram("snare",
                      "--headless --scene 1 --stage 1 --frames 600 --seed 1 --input "
                      "tests/fixtures/game/three_deaths.input " +
                          extra);
  }

  // Pixels in the mark's colour, gathered into touching groups; the centre of each group.
  static std::vector<Point> markCentres(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // EXPECT and an empty result stand here because gtest's ASSERT macros return without a value,
    // which a function returning a vector can't do.
    EXPECT_NE(loaded, nullptr) << png << ": " << IMG_GetError();
    if (!loaded) return {};
    // One fixed 32-bit layout lets the shifts below pick out red, green and blue whatever format
    // the PNG was loaded in. The conversion is a new surface, so the loaded one can go at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    const int w = s->w, h = s->h;
    const auto channel = [](float c) { return static_cast<int>(std::lround(c * 255)); };
    const int mr = channel(DeathMarks::kMarkColour.r), mg = channel(DeathMarks::kMarkColour.g),
              mb = channel(DeathMarks::kMarkColour.b);
    // One flag per pixel, row by row at y * w + x. The flags also serve as the list of pixels
    // still to visit: gathering a group clears them.
    std::vector<char> mark(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The pitch is a row's length in bytes and may include padding, so rows are stepped by
        // pitch / 4 pixels and not by w.
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        mark[static_cast<std::size_t>(y * w + x)] =
            std::abs(r - mr) <= 2 && std::abs(g - mg) <= 2 && std::abs(b - mb) <= 2;
      }
    SDL_FreeSurface(s);
    std::vector<Point> centres;
    std::vector<int> stack;
    // A flag still set here belongs to a group not yet gathered, since the inner loop clears a
    // whole group before the scan moves on.
    for (int start = 0; start < w * h; ++start) {
      if (!mark[static_cast<std::size_t>(start)]) continue;
      double sx = 0, sy = 0;
      int n = 0;
      stack.assign(1, start);
      // Flags are cleared when a pixel is pushed, not when it is popped. Otherwise two neighbours
      // could push the same pixel, and counting it twice would pull the centre aside.
      mark[static_cast<std::size_t>(start)] = 0;
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        sx += x;
        sy += y;
        ++n;
        // Only sides join pixels, not corners. The bounds are tested before the flag is read, so x
        // = -1 can't wrap round to the end of the row above.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !mark[static_cast<std::size_t>(ny * w + nx)])
            continue;
          mark[static_cast<std::size_t>(ny * w + nx)] = 0;
          stack.push_back(ny * w + nx);
        }
      }
      // Pixel i covers i to i + 1, hence the half: columns 10 to 13 average 11.5, and their centre
      // is 12.
      centres.push_back({sx / n + 0.5, sy / n + 0.5});
    }
    return centres;
  }

  fs::path dir_;
};

TEST_F(DeathMap, DeathsAreListedInOrderAndLeaveTheTraceAndStateAsTheyWere) {
  const fs::path deaths = dir_ / "run.deaths";
  ASSERT_EQ(playThreeDeaths("--deaths '" + deaths.string() + "' --trace '" + (dir_ / "a.trace").string() +
                            "' --state '" + (dir_ / "a.state").string() + "'")
                .code,
            0);
  // The same run without --deaths is the yardstick for the two comparisons below.
  ASSERT_EQ(playThreeDeaths("--trace '" + (dir_ / "b.trace").string() + "' --state '" +
                            (dir_ / "b.state").string() + "'")
                .code,
            0);
  EXPECT_EQ(readFile(dir_ / "a.trace"), readFile(dir_ / "b.trace"));
  EXPECT_EQ(readFile(dir_ / "a.state"), readFile(dir_ / "b.state"));

  // The frames at which the trace says the Kid went.
  std::vector<int> destroyed;
  std::istringstream trace(readFile(dir_ / "a.trace"));
  for (std::string line; std::getline(trace, line);) {
    const auto e = nlohmann::json::parse(line);
    // The trace gives the death frames independently of the deaths file, which is checked against
    // them below.
    if (e["ev"] == "destroy" && e["name"] == "Kid") destroyed.push_back(e["frame"].get<int>());
  }

  struct Expected {
    const char* by;
    float x;  // about where the Kid stood
  };
  // In the order of the deaths, as the loop compares by index. The places lie more than a unit
  // apart, so the tolerance of 0.5 can't take one for another.
  const Expected expected[] = {{"Spike1", -8.1f}, {"SpikeUpHit", -5.0f}, {"FruitAHit", -3.6f}};
  std::vector<std::string> lines;
  std::istringstream in(readFile(deaths));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << readFile(deaths);
  ASSERT_EQ(destroyed.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i]);
    // Checked on the raw text, because nlohmann::json sorts its keys and the parsed object no
    // longer shows the written order.
    EXPECT_EQ(lines[i].rfind("{\"frame\":", 0), 0u);  // the fields in their documented order
    const auto d = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(d.size(), 5u);
    EXPECT_EQ(d["frame"].get<int>(), destroyed[i]);
    EXPECT_EQ(d["stage"].get<int>(), 1);
    EXPECT_EQ(d["by"].get<std::string>(), expected[i].by);
    EXPECT_NEAR(d["x"].get<float>(), expected[i].x, 0.5f);
    EXPECT_NEAR(d["y"].get<float>(), -153.5f, 0.5f);  // standing on the ground
  }
}

TEST_F(DeathMap, TheStagePictureHasAMarkAtEachDeathAndNoneElsewhere) {
  const fs::path deaths = dir_ / "run.deaths", trace = dir_ / "run.trace", none = dir_ / "none.deaths";
  ASSERT_EQ(playThreeDeaths("--deaths '" + deaths.string() + "' --trace '" + trace.string() + "'").code, 0);
  // An empty deaths file stands for a run without deaths, which gives the picture without marks.
  std::ofstream(none).close();

  const fs::path marked = dir_ / "marked.png", plain = dir_ / "plain.png", sheet = dir_ / "sheet.png";
  const ProgramRun drawn = runProgram("snare-deathmap", "--stage 1 --out '" + marked.string() + "' --run '" +
                                                            deaths.string() + "' '" + trace.string() + "'");
  ASSERT_EQ(drawn.code, 0) << drawn.errors;
  const ProgramRun bare = runProgram("snare-deathmap", "--stage 1 --out '" + plain.string() + "' --run '" +
                                                           none.string() + "' '" + trace.string() + "'");
  ASSERT_EQ(bare.code, 0) << bare.errors;

  // Nothing of the game's own picture has the mark's colour, so every such pixel is a mark.
  EXPECT_TRUE(markCentres(plain).empty());
  const std::vector<Point> centres = markCentres(marked);
  ASSERT_EQ(centres.size(), 3u);
  // The camera's view of stage 1 in the 1280 x 720 picture: (0, -150) in the middle, 48 pixels a unit.
  std::istringstream in(readFile(deaths));
  std::size_t i = 0;
  for (std::string line; std::getline(in, line); ++i) {
    const auto d = nlohmann::json::parse(line);
    // The picture's y grows downwards, so the height is subtracted: a death at (-8.1, -153.5)
    // belongs at 640 - 388.8 = 251.2 and 360 + 168 = 528.
    const Point want{640 + d["x"].get<double>() * 48, 360 - (d["y"].get<double>() + 150) * 48};
    // The centres come in scan order, from the top row down, not in the order of the deaths, so
    // each death looks through all of them.
    bool found = false;
    for (const Point& c : centres)
      found = found || (std::abs(c.x - want.x) <= 1.5 && std::abs(c.y - want.y) <= 1.5);
    EXPECT_TRUE(found) << "no mark at " << want.x << ", " << want.y << " for " << line;
  }

  // The sheet puts the pictures side by side at half size.
  ASSERT_EQ(runProgram("snare-deathmap",
                       "--sheet '" + sheet.string() + "' '" + marked.string() + "' '" + plain.string() + "'")
                .code,
            0);
  SDL_Surface* s = IMG_Load(sheet.string().c_str());
  ASSERT_NE(s, nullptr);
  // Two pictures 640 wide with 4 pixels before, between and after them make 1292; the height is
  // 360 with 4 above and below, 368.
  EXPECT_EQ(s->w, 2 * (640 + 4) + 4);
  EXPECT_EQ(s->h, 360 + 2 * 4);
  SDL_FreeSurface(s);
  // Halving must neither blend a mark's colour away nor run two marks together.
  EXPECT_EQ(markCentres(sheet).size(), 3u);
}

TEST_F(DeathMap, BadFilesAndArgumentsAreOneLineErrors) {
  const fs::path bad = dir_ / "bad.deaths", trace = dir_ / "t.trace", png = dir_ / "x.png";
  std::ofstream(bad)
      << "{\"frame\":1,\"stage\":1,\"x\":0,\"y\":0,\"by\":\"Spike\"}\n{\"frame\":2,\"stage\":1}\n";
  std::ofstream(trace).close();
  struct Case {
    const char* program;
    std::string args;
    int code;
    // The start of the expected error text; more may follow it on the same line.
    std::string message;
  };
  const std::string out = " --out '" + png.string() + "'";
  const Case cases[] = {
      {"snare", "--headless --frames 0 --deaths -", 2,
       "snare: --deaths: expected a file to write the deaths to, got '-'"},
      {"snare", "--headless --frames 0 --deaths '" + (dir_ / "no/such/x").string() + "'", 2,
       "snare: --deaths: cannot write '" + (dir_ / "no/such/x").string() + "': No such file or directory"},
      {"snare-deathmap", "--stage 1" + out + " --run '" + bad.string() + "' '" + trace.string() + "'", 2,
       "snare-deathmap: " + bad.string() +
           ":2: expected a death {\"frame\", \"stage\", \"x\", \"y\", \"by\"}"},
      {"snare-deathmap",
       "--stage 1" + out + " --run '" + (dir_ / "missing").string() + "' '" + trace.string() + "'", 2,
       "snare-deathmap: cannot read '" + (dir_ / "missing").string() + "'"},
      {"snare-deathmap", "--stage 8" + out, 2,
       "snare-deathmap: --stage: expected a stage from 1 to 7, got '8'"},
      {"snare-deathmap", "--stage 1 --run '" + bad.string() + "'", 2,
       "snare-deathmap: --run: missing a value"},
      {"snare-deathmap", "--sheet '" + png.string() + "' '" + (dir_ / "missing.png").string() + "'", 2,
       "snare-deathmap: cannot read the picture '" + (dir_ / "missing.png").string() + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    const ProgramRun r = runProgram(c.program, c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.errors.rfind(c.message, 0), 0u) << r.errors;
    // Exactly one line break means the error is a single, finished line with no usage text after
    // it.
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
  }
  // Checked after all the cases, since several name this file as their output: a refused call must
  // not leave a picture behind.
  EXPECT_FALSE(fs::exists(png));
}

}  // namespace
