#pragma once
// A card screen the card-type dispatch can open: the main window opens it by
// this interface, the screen runs its opener's steps itself.
#include <string>

#include "core/CardDispatch.h"

namespace talvo::ui {

class OpenableScreen {
public:
    virtual ~OpenableScreen() = default;
    virtual void openCard(const std::string& typeCode, const ScreenSpec& spec) = 0;
};

}  // namespace talvo::ui
