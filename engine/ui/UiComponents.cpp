/*
 * Ties the names used for scene fields to the members of the interface components. Each component
 * type is added to the registry, and its fields are then chained onto the builder that comes back.
 * Types derived from UiElement go through layout first, which adds the shared placement fields and
 * hands back the same builder.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Every piece's layout fields.
template <class C>
ComponentTypeBuilder<C>& layout(ComponentTypeBuilder<C>& b) {
  // These pointers to UiElement members must convert to members of C, so C has to derive from
  // UiElement. Returning b lets the caller chain its own fields.
  return b.field("anchor", &UiElement::anchor)
      .field("pivot", &UiElement::pivot)
      .field("position", &UiElement::position)
      .field("size", &UiElement::size);
}
}  // namespace

void registerUiComponents(ComponentRegistry& reg) {
  // A canvas gets no layout fields, since pieces on or directly below it start from the whole
  // picture.
  reg.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);

  // Kept in a named variable because layout takes a non-const reference, which a temporary cannot
  // bind to.
  auto image = reg.add<Image>("Image");
  layout(image)
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("alpha", &Image::opacity)
      .field("fillAmount", &Image::fillAmount)
      .field("border", &Image::border)
      .field("raycastTarget", &Image::raycastTarget)
      .field("fitText", &Image::fitText)
      .field("fitMargin", &Image::fitMargin);

  // "alpha" is stored in opacity, as alpha() is already a method of Text.
  auto text = reg.add<Text>("Text");
  layout(text)
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alpha", &Text::opacity)
      .field("alignment", &Text::alignment,
             {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}})
      .field("font", &Text::font);

  // UiSystem clicks a button with cancel set on UiNav::Cancel, when the focused widget does not
  // use that input itself.
  auto button = reg.add<Button>("Button");
  layout(button)
      .field("interactable", &Selectable::interactable)
      .field("onClick", &Button::onClick)
      .field("text", &Button::text)
      .field("fontSize", &Button::fontSize)
      .field("textColor", &Button::textColor)
      .field("normalSprite", &Button::normalSprite)
      .field("focusedSprite", &Button::focusedSprite)
      .field("pressedSprite", &Button::pressedSprite)
      .field("border", &Button::border)
      .field("cancel", &Button::cancel);

  // value is an index into options: with three options, scriptAction accepts 0 to 2.
  auto dropdown = reg.add<Dropdown>("Dropdown");
  layout(dropdown)
      .field("interactable", &Selectable::interactable)
      .field("options", &Dropdown::options)
      .field("value", &Dropdown::value)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .field("fontSize", &Dropdown::fontSize)
      .field("itemHeight", &Dropdown::itemHeight)
      .field("boxSprite", &Dropdown::boxSprite)
      .field("openSprite", &Dropdown::openSprite)
      .field("listSprite", &Dropdown::listSprite)
      .field("highlightSprite", &Dropdown::highlightSprite);

  // interactable is a member of Selectable, so Button, Dropdown and Slider register the same
  // pointer.
  auto slider = reg.add<Slider>("Slider");
  layout(slider)
      .field("interactable", &Selectable::interactable)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("step", &Slider::step)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("trackSprite", &Slider::trackSprite)
      .field("fillSprite", &Slider::fillSprite)
      .field("knobSprite", &Slider::knobSprite)
      .field("knobFocusedSprite", &Slider::knobFocusedSprite);
}

}  // namespace engine
