#pragma once
// How a control shows what its setting holds (ui/NotReadLook.cpp).
#include "core/CardRecord.h"

class QWidget;

namespace talvo::ui {

// Draws a control as holding a value, or as holding none: its text in a dark
// orange that reads on its face, "not read" in an empty box or a list without
// an entry, a check box partly checked, and, while it can be used, a dashed
// frame around it that no disabled control has; pointing at it tells why. A
// null control is skipped. Drawing the state it is drawn in already costs
// nothing.
void DrawHeld(QWidget* control, Held held);
// Whether a control is drawn as holding no value.
bool DrawnUnread(const QWidget* control);

}  // namespace talvo::ui
