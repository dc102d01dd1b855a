#pragma once
// SHA-256, fed piece by piece: the hash the trace checks use (sha256sum of a trace file), so a run
// can hash its own trace as it goes, without a file, and the hex matches what sha256sum prints.
// None of the chosen libraries that the engine links at start has it (FFmpeg's is opened only
// when a video plays).
//
//   Sha256 h;
//   h.add("line\n");
//   std::string hex = h.hex();  // 64 lowercase hex digits

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
 public:
  Sha256();
  /// Feeds more bytes.
  void add(std::string_view bytes);
  /// The hash of everything fed so far, as 64 lowercase hex digits; more may be fed after.
  std::string hex() const;

 private:
  void block(const std::uint8_t* p);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes fed
};

}  // namespace engine
