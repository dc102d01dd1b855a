// A sprite renderer shows its object's Animator's frame when there is one, including an Animator
// added after the sprite was first drawn.
#include <gtest/gtest.h>

#include "engine/anim/AnimControllerLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

TEST(SpriteRendererTest, ShowsTheFrameOfAnAnimatorAddedLater) {
  const std::string savedRoot = Assets::root();
  Assets::setRoot(SNARE_SOURCE_DIR "/tests/anim/fixtures");
  AnimControllerLibrary::clear();
  {
    Engine engine;
    engine.log().setQuiet(true);
    Object& o = engine.scene().createObject("figure");
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.sprite.name = "fig/still";
    engine.scene().finishBuild();
    EXPECT_EQ(sprite.shownSprite(), "fig/still");
    EXPECT_EQ(sprite.shownSprite(), "fig/still");
    Animator& a = o.addComponent<Animator>();
    a.controller.name = "figure";
    engine.step(0.02);  // it loads the controller it was given after waking
    EXPECT_EQ(sprite.shownSprite(), "fig/idle_0");
    a.setEnabled(false);
    EXPECT_EQ(sprite.shownSprite(), "fig/still");
  }
  AnimControllerLibrary::clear();
  Assets::setRoot(savedRoot);
}

}  // namespace
