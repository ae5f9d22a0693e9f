#pragma once
// What a dialog's setting holds: a value (read from the card, loaded from the
// record or a file, typed by the user) or none (the card's record keeps it). A
// read the card refused (or an item it does not use) is no value: the control
// keeps what it showed, drawn so it visibly was not read (ui/NotReadLook.h),
// and Download leaves the item as it is on the card until the user sets it or
// a later read succeeds. At the end of a Download the user is told which
// settings were left so (ui/LeftAsTheyAre.h). A refusal's text is never shown
// nor stored as a value.
#include <string>
#include <vector>

#include "core/CardRecord.h"
#include "ui/DialogBoxes.h"
#include "ui/LeftAsTheyAre.h"
#include "ui/NotReadLook.h"
#include "ui/UserEdits.h"

class QLineEdit;

namespace talvo::ui {

using talvo::Held;
using talvo::HeldOfReply;
// Which setting a dialog's control shows (a named setting, or a field of the record).
using ValueKey = talvo::SettingKey;

// A dialog's control bound to the setting it shows: its text and state are
// the ones the card's record keeps under `key`; only the user's own edits
// (which the setting takes at once) and the reads and files the dialog hands
// it give it a value, and it is drawn by that state now. The text the program
// puts in it never makes a value.
void BindSetting(QWidget* control, const ValueKey& key);
// Controls that show one setting together (the parts of one item, which hold
// a value together or none): the user's edit of any of them gives the whole
// group its value. The setting's text is what they show, joined by
// `separator` in their order here; without a separator each control keeps
// its own text as a part of the setting (channel 1, 2, ... of its key), all
// parts in one state.
struct ControlGroup {
    std::vector<QWidget*> controls;
    std::string separator{};
};
void BindSetting(const ControlGroup& group, const ValueKey& key);
// The four boxes of an address are one setting, its dotted text.
void BindSetting(const DottedAddress& address, const ValueKey& key);
// The same for a dialog that keeps nothing from an earlier opening: the
// setting holds no value until a read, a file or the user gives it one.
void BindSettingUnread(QWidget* control, const ValueKey& key);
void BindSettingUnread(const ControlGroup& group, const ValueKey& key);
void BindSettingUnread(const DottedAddress& address, const ValueKey& key);
// Draws a bound control by the state kept for it (after the dialog filled it).
void DrawBound(QWidget* control);

// The text a reply shows in a box that only displays it: the text after its
// colon; nothing for a refusal or no answer.
std::string ShownText(const std::string& reply);
// The same with a prefix ("V" before a version); nothing for a refusal or no answer.
std::string ShownText(const std::string& prefix, const std::string& reply);

// Marks a control as holding no value. A box keeps its text, drawn as not read; a
// check box shows partly checked. A bound control keeps the state until a
// read, a file or the user gives it a value. (A control not bound to a
// setting holds none: these only draw it.)
void MarkNoValue(QWidget* control, Held why = Held::NotRead);
// A group's controls (an address's four boxes) are one setting: all of them
// lose their value, and a change in any of them gives all their value again.
void MarkNoValue(const ControlGroup& group, Held why = Held::NotRead);
void MarkNoValue(const DottedAddress& address, Held why = Held::NotRead);
// Marks a control as holding a value (undoes MarkNoValue): a bound one's
// setting takes what it shows.
void MarkValue(QWidget* control);
// A group's setting takes what its controls show now, holding `held`, and
// all of them are drawn so.
void TakeShown(const ControlGroup& group, Held held);
void MarkValue(const DottedAddress& address);

// Whether a bound control's setting holds a value (false for a control not bound).
bool HasValue(const QWidget* control);
bool HasValue(const DottedAddress& address);
// Whether a Download has something to send for a bound box: a value, and not
// an empty text.
bool HasValueToSend(const QLineEdit* box);

// Shows a read in a box: a value's text after its colon, or, for a refusal or
// no answer, the box keeps its text as no value. True when it was a value.
bool ShowRead(QLineEdit* box, const std::string& reply);
// Shows in a bound box what its setting holds: its text, drawn by its state.
void ShowSetting(QLineEdit* box);

}  // namespace talvo::ui
