#pragma once
// How a control shows what its setting holds (ui/NotReadLook.cpp).
#include <QPalette>

#include "core/CardRecord.h"

class QWidget;

namespace talvo::ui {

// Draws a control as holding a value, or as holding none. While the user can
// change it: its text in a dark orange that reads on its face (a flag's red or
// green face gives way to a plain one), "not read" in an empty box or a list
// without an entry, and a dashed frame around it; a control the user cannot
// change now keeps the program's own look. A check box shows partly checked
// either way, and pointing at the control tells why (ui/NotReadLook.cpp). A
// null control is skipped. Drawing the state it is drawn in already costs
// nothing.
void DrawHeld(QWidget* control, Held held);
// Whether a control is drawn as holding no value.
bool DrawnUnread(const QWidget* control);
// The palette the program gave a control: its own, without the colours the
// look of a setting without a value stands in with meanwhile. What the
// program works out from a control's colours (the grey of a greyed control)
// starts from it, never from the look's orange.
QPalette ProgramPalette(const QWidget* control);

}  // namespace talvo::ui
