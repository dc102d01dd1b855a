// Sheet indexes, sprite lookup by name, and the one warning a missing sprite gets.
#include <gtest/gtest.h>

#include "TestSheets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TilePieces.h"

using namespace engine;

namespace {

// Covers the way from a sheet's JSON text to a drawable sprite. The first two tests hand text
// straight to the parser, which returns an index or fills an error string. The library test goes
// through index files in a scratch assets folder and looks sprites up as sheet/frame. The last
// test picks the tile piece, and so the sprite name, from a tile's four neighbours.
TEST(SpriteSheetIndex, ReadsFramesAndPivots) {
  std::string error;
  auto index = parseSpriteSheetIndex(R"({
    // comments are allowed
    "pixelsPerUnit": 32,
    "frames": {
      "idle": {"x": 2, "y": 4, "w": 16, "h": 8, "pivotX": 0.5, "pivotY": 1.0},
      "plain": {"x": 0, "y": 0, "w": 1, "h": 1}
    }})",
                                     "sprites/t.json", error);
  ASSERT_TRUE(index) << error;
  EXPECT_FLOAT_EQ(index->pixelsPerUnit, 32);
  const SpriteFrame& f = index->frames.at("idle");
  EXPECT_EQ(f.x, 2);
  EXPECT_EQ(f.y, 4);
  EXPECT_EQ(f.w, 16);
  EXPECT_EQ(f.h, 8);
  EXPECT_FLOAT_EQ(f.pivotY, 1.0f);
  EXPECT_FLOAT_EQ(index->frames.at("plain").pivotX, 0.5f);  // the centre unless given
}

// Messages are compared whole, so the file name, the path to the bad value and the wording are all
// part of what the parser promises.
TEST(SpriteSheetIndex, DamagedIndexesSayWhereAndWhat) {
  struct Row {
    const char* json;
    const char* error;
  };
  const Row rows[] = {
      {"{",
       "s.json: line 1, column 2: syntax error while parsing object key - unexpected end of input; expected "
       "string literal"},
      {"[]", "s.json: expected an object {\"frames\": {...}}, got an array of 0"},
      {R"({"pixelsPerUnit": 0, "frames": {}})", "s.json: pixelsPerUnit: expected a positive number, got 0"},
      {R"({"pixelsPerUnit": 24})", "s.json: missing \"frames\""},
      {R"({"frames": {"a": 3}})", "s.json: frames.a: expected a frame {\"x\", \"y\", \"w\", \"h\"}, got 3"},
      {R"({"frames": {"a": {"x": 0, "y": 0, "w": "8", "h": 8}}})",
       "s.json: frames.a.w: expected an integer, got \"8\""},
      {R"({"frames": {"a": {"x": 0, "y": 0, "w": 0, "h": 8}}})",
       "s.json: frames.a: expected x, y >= 0 and w, h > 0"},
      {R"({"frames": {"a": {"x": 0, "y": 0, "w": 8, "h": 8, "pivotX": "left"}}})",
       "s.json: frames.a.pivotX: expected a number, got \"left\""},
      {R"({"frames": {"a": {"x": 0, "y": 0, "w": 8, "h": 8}, "a": {"x": 1, "y": 0, "w": 8, "h": 8}}})",
       "s.json: frames.a: duplicate key \"a\""},
  };
  for (const Row& r : rows) {
    // A fresh string for each row, so a message left by the row before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(parseSpriteSheetIndex(r.json, "s.json", error)) << r.json;
    EXPECT_EQ(error, r.error) << r.json;
  }
}

TEST(SpriteLibrary, FindsSpritesAndWarnsOncePerMissingName) {
  // Stands first because its constructor sets the assets root that the lookups below read from.
  // Locals go in reverse order, so the folder and the log both outlive the library that uses them.
  test_sheets::ScratchAssets assets("sprite-library");
  assets.writeIndex("props",
                    R"({"pixelsPerUnit": 24, "frames": {"box": {"x": 0, "y": 0, "w": 24, "h": 12}}})");
  // Valid JSON of the wrong shape: the file is found but its index is refused, which is a
  // different failure from a sheet with no file.
  assets.writeIndex("broken", R"({"frames": 5})");
  Log log;
  log.setQuiet(true);
  SpriteLibrary lib(&log);

  const Sprite* box = lib.find("props/box");
  ASSERT_NE(box, nullptr);
  // Pixels divided by pixelsPerUnit: 24 / 24 = 1 unit wide, 12 / 24 = 0.5 high.
  EXPECT_FLOAT_EQ(box->widthUnits(), 1.0f);
  EXPECT_FLOAT_EQ(box->heightUnits(), 0.5f);
  // A repeated lookup must give the very same sprite, not an equal copy.
  EXPECT_EQ(lib.find("props/box"), box);
  EXPECT_EQ(lib.find(""), nullptr);  // no sprite at all is not a fault

  for (int frame = 0; frame < 3; ++frame) {  // asked for every frame, warned about once
    // Four different failures: a good sheet without that frame, a sheet with no file, a sheet
    // whose index is refused, and a name with no slash.
    EXPECT_EQ(lib.find("props/ball"), nullptr);
    EXPECT_EQ(lib.find("trees/oak"), nullptr);
    EXPECT_EQ(lib.find("broken/any"), nullptr);
    EXPECT_EQ(lib.find("nosheet"), nullptr);
  }
  // Twelve failed lookups leave four warnings, in the order the names first failed, and the empty
  // name adds none. It is an ASSERT because the lines below index the list.
  ASSERT_EQ(log.warnings().size(), 4u);
  EXPECT_NE(log.warnings()[0].find("props/ball"), std::string::npos);
  EXPECT_NE(log.warnings()[1].find("sprites/trees.json"), std::string::npos);
  EXPECT_NE(log.warnings()[2].find("sprites/broken.json: frames: expected an object of frames, got 5"),
            std::string::npos)
      << log.warnings()[2];
  EXPECT_NE(log.warnings()[3].find("sheet/frame"), std::string::npos);
}

TEST(TilePieces, NeighboursPickThePiece) {
  struct Row {
    bool up, down, left, right;
    const char* piece;
  };
  // All sixteen combinations are listed. A missing neighbour gives an open edge on that side: no
  // up is a top, no left a left side. Missing both up and down makes a ledge, missing both left
  // and right a column, and missing all four a single.
  const Row rows[] = {
      {false, true, true, true, "top"},           {false, true, false, true, "top_left"},
      {false, true, true, false, "top_right"},    {false, true, false, false, "column_top"},
      {true, true, true, true, "fill"},           {true, true, false, true, "left"},
      {true, true, true, false, "right"},         {true, true, false, false, "column_mid"},
      {true, false, true, true, "bottom"},        {true, false, false, true, "bottom_left"},
      {true, false, true, false, "bottom_right"}, {true, false, false, false, "column_bottom"},
      {false, false, true, true, "ledge_mid"},    {false, false, false, true, "ledge_left"},
      {false, false, true, false, "ledge_right"}, {false, false, false, false, "single"},
  };
  for (const Row& r : rows) EXPECT_EQ(tilePiece(r.up, r.down, r.left, r.right), r.piece) << r.piece;
  // The piece is joined to the base name with an underscore: only up is missing, so the piece is
  // top.
  EXPECT_EQ(tileSprite("tiles/grass", false, true, true, true), "tiles/grass_top");
}

}  // namespace
