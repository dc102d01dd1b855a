// The Kid as drawn against the Kid as simulated, in the real game scene: the idle Kid's drawn
// feet rest on the floor, and what hazards kill (the hurt box) lies inside the drawn body, so a
// touch that looks like a miss is one.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/GameController.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

// One pixel of a 1080-line screen: the view is 15 units high.
constexpr float kScreenPixel = 15.0f / 1080.0f;

struct Rect {
  float left, bottom, right, top;
};

class KidFit : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    std::ifstream in(std::string(SNARE_SOURCE_DIR) + "/assets/sprites/kid.json");
    sheet_ = nlohmann::json::parse(in);
    png_ = IMG_Load((std::string(SNARE_SOURCE_DIR) + "/assets/sprites/kid.png").c_str());
    ASSERT_NE(png_, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png_, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png_);
    png_ = rgba;
  }
  void TearDown() override {
    SDL_FreeSurface(png_);
    GameRun::TearDown();
  }

  // The opaque pixels of `frame` in world units, drawn with its pivot at `at` (facing right).
  Rect drawn(const std::string& frame, engine::Vec2 at) const {
    const auto& f = sheet_.at("frames").at(frame);
    const int x = f.at("x"), y = f.at("y"), w = f.at("w"), h = f.at("h");
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    const auto fl = [](int v) { return static_cast<float>(v); };
    const auto* px = static_cast<const Uint8*>(png_->pixels);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (px[(y + j) * png_->pitch + (x + i) * 4 + 3] > 0) {
          x0 = std::min(x0, i), x1 = std::max(x1, i);
          y0 = std::min(y0, j), y1 = std::max(y1, j);
        }
    const float ppu = sheet_.at("pixelsPerUnit");
    const float left = at.x - f.at("pivotX").get<float>() * fl(w) / ppu;
    const float top = at.y + f.at("pivotY").get<float>() * fl(h) / ppu;
    return {left + fl(x0) / ppu, top - fl(y1 + 1) / ppu, left + fl(x1 + 1) / ppu, top - fl(y0) / ppu};
  }

  nlohmann::json sheet_;
  SDL_Surface* png_ = nullptr;
};

TEST_F(KidFit, TheIdleKidStandsOnTheFloorAndItsHurtBoxIsInsideItsDrawnBody) {
  start();
  frames(25);  // settled on stage 1's floor, idle
  ASSERT_TRUE(controller().isGround);
  const engine::Vec2 at = kidPosition().xy();
  const auto floor = engine::Physics2D::raycast(at, {0, -1}, 2.0f, controller().groundLayer);
  ASSERT_TRUE(floor);

  engine::Object& hurt = object("HurtBox");
  ASSERT_EQ(hurt.parent(), kid());
  const auto& box = *hurt.getComponent<engine::BoxCollider2D>();
  EXPECT_TRUE(box.isTrigger);
  const engine::Vec2 c = hurt.transform().position().xy() + box.offset;
  const Rect hurtBox{c.x - box.size.x / 2, c.y - box.size.y / 2, c.x + box.size.x / 2, c.y + box.size.y / 2};

  for (const char* frame : {"idle_0", "idle_1", "idle_2", "idle_3"}) {
    SCOPED_TRACE(frame);
    const Rect body = drawn(std::string(frame), at);
    EXPECT_NEAR(body.bottom, floor->point.y, kScreenPixel);
    EXPECT_GE(hurtBox.left, body.left);
    EXPECT_LE(hurtBox.right, body.right);
    EXPECT_GE(hurtBox.bottom, body.bottom);
    EXPECT_LE(hurtBox.top, body.top);
  }
}

// Hazards placed against the standing Kid: inside the body collider's margin they miss, on the
// hurt box they kill.
struct Touch {
  const char* name;
  float dx, dy;  // the hazard's centre from the Kid's, units (a 0.2 x 0.2 box)
  bool kills;
};

class KidTouch : public KidFit, public ::testing::WithParamInterface<Touch> {};

TEST_P(KidTouch, OnlyTheHurtBoxDies) {
  const Touch& t = GetParam();
  start();
  frames(25);
  const engine::Vec3 at = kidPosition();
  engine::Object& spike = engine().scene().createObject("TestSpike");
  spike.setTag("Enemy");
  spike.setLayer(10);  // "Enemy", as the hazards of the stages
  spike.transform().setPosition({at.x + t.dx, at.y + t.dy, 0});
  auto& zone = spike.addComponent<engine::BoxCollider2D>();
  zone.isTrigger = true;
  zone.size = {0.2f, 0.2f};
  engine().scene().finishBuild();
  frames(3);
  EXPECT_EQ(kid() == nullptr, t.kills);
  EXPECT_EQ(GameController::isGameAlive, !t.kills);
}

INSTANTIATE_TEST_SUITE_P(Cases, KidTouch,
                         ::testing::Values(Touch{"BodyMarginSide", 0.44f, 0.0f, false},
                                           Touch{"BodyMarginTop", 0.0f, 0.42f, false},
                                           Touch{"HurtBoxSide", 0.3f, 0.0f, true},
                                           Touch{"HurtBoxFeet", 0.1f, -0.45f, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
