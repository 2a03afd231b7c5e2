#pragma once
// The colours the activity windows share, as &H00BBGGRR values.

#include <cstdint>

namespace activities {

// The activity windows' blue (&H00FF8080&): their backgrounds, boxes and labels.
inline constexpr std::uint32_t kWindowBlue = 0x00FF8080;

} // namespace activities
