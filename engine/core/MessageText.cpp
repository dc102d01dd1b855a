#include "engine/core/MessageText.h"

namespace engine {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendHex(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string messageText(std::string_view text, std::size_t max) {
  bool cut = false;
  if (text.size() > max) {
    // Room for the "..." as scene errors leave it (37 of 40), and no half of a character.
    std::size_t keep = max > 3 ? max - 3 : max;
    while (keep > 0 && isContinuation(static_cast<unsigned char>(text[keep]))) --keep;
    text = text.substr(0, keep);
    cut = true;
  }
  std::string out;
  out.reserve(text.size() + 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      appendHex(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080 to U+009F: terminals take some of them as the start of a control sequence.
      appendHex(out, c);
      appendHex(out, static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  if (cut) out += "...";
  return out;
}

}  // namespace engine
