#pragma once
// The message a card screen's download ends with when it left settings as they
// are on the card, for the tests of the analog and alarm input screens.
#include <string>

#include "ui/DialogValues.h"

namespace talvo::test {

// The message naming `list` as the download lists it, a line per setting
// ("Zero Scale, Ch.1, 2\nLimit"), spelled out by the test.
inline std::string LeftMessage(const std::string& list) { return ui::kLeftAsTheyAreText + list; }

}  // namespace talvo::test
