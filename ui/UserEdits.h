#pragma once
// The user's own edits of a control, told apart from the changes the program
// makes: only those give a setting the user's value (see ui/DialogValues.h).
#include <QObject>
#include <functional>

class QWidget;

namespace talvo::ui {

// Runs `edited` whenever the user (not the program) changes the control: types
// in a box, picks an entry of a list, clicks a check box, or an option of a
// frame of options. The box a list may be typed into counts as the list. It
// runs after the control's own change handling that was connected before it
// (a box's text cleaned as it changes, a list's enable rule), so the control
// shows what the user's entry came to.
void OnUserEdit(QWidget* control, QObject* context, std::function<void()> edited);

}  // namespace talvo::ui
