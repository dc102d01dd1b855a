#pragma once
// Engine-private: developer warnings of the input facility, each given once per run so a
// missing device layer or a bad script line does not flood the log.

#include <string_view>

namespace engine::input_detail {

/// Writes `message` as an engine warning the first time `key` is seen (the engine's log when
/// an engine runs, standard error otherwise).
void warnOnce(std::string_view key, std::string_view message);

}  // namespace engine::input_detail
