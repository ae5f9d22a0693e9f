#pragma once
// What the dialogs and screens see of a setting's state. The state itself, with
// the setting's text, is kept by the card's record (core/CardRecord.h): one
// store that card screens, dialogs and the settings file all read and write. A
// setting holds a value only when a read answered it with one, a settings file
// written for that card gave it one, or the user entered it; what the program
// puts in a control itself (a default, "0", an emptied box, a text kept from an
// earlier read after a refusal) is no value: it is shown, drawn as not read,
// never sent and saved empty.
#include <QObject>
#include <functional>

#include "core/CardRecord.h"

class QWidget;

namespace talvo::ui {

using talvo::Held;
using talvo::HeldOfReply;
// Which setting a dialog's control shows (a named setting, or a field of the record).
using ValueKey = talvo::SettingKey;

// Runs `edited` whenever the user (not the program) changes the control: types
// in a box, picks an entry of a list, clicks a check box, or an option of a
// frame of options. The box a list may be typed into counts as the list. It
// runs after the control's own change handling that was connected before it
// (a box's text cleaned as it changes, a list's enable rule), so the control
// shows what the user's entry came to.
void OnUserEdit(QWidget* control, QObject* context, std::function<void()> edited);

}  // namespace talvo::ui
