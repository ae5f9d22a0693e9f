#pragma once
// Indexes into the screens' tables of controls and values, whose positions
// and channel numbers come as int.

#include <cstddef>

namespace talvo {

// Entry i (from 0) of a table.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }
// The entry of channel ch (channels count from 1).
constexpr std::size_t ChannelAt(int ch) { return static_cast<std::size_t>(ch - 1); }

}  // namespace talvo
