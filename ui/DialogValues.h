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
// Controls that show one setting together (the parts of one item: a map
// row's controls, an address's boxes), each part with its own text and state:
// part k + 1 of the group's key (whose own `ch` is 0) keeps what control k
// shows. The user's edit gives a value only to what the user entered: the
// control edited (a dialog gives one to a part its Part fills from that edit,
// MarkEntered); every other part keeps its state, a text kept from a read the
// card later refused included. With a separator, the group's
// key itself holds the whole setting: what the controls show, joined by it in
// their order here (nothing when every one is empty), a value only when every
// part holds one (GroupHeld).
struct ControlGroup {
    std::vector<QWidget*> controls;
    std::string separator{};
};
void BindSetting(const ControlGroup& group, const ValueKey& key);
// What a group of parts holds (core/CardRecord.h).
using talvo::GroupHeld;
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
// A read of a group's item that gave no value: every part loses its value
// (its text stays), until the user enters it or a later read or file gives it.
void MarkNoValue(const ControlGroup& group, Held why = Held::NotRead);
void MarkNoValue(const DottedAddress& address, Held why = Held::NotRead);
// Marks a control as holding a value (undoes MarkNoValue): a bound one's
// setting takes what it shows.
void MarkValue(QWidget* control);
// A bound control (a part of a group) takes what it shows as the user's
// entry: what the dialog filled in from the user's edit of another part.
void MarkEntered(QWidget* control);
// A group's parts take what their controls show now, all holding `held` (a
// read or a file of the whole item), and all of them are drawn so.
void TakeShown(const ControlGroup& group, Held held);
void MarkValue(const DottedAddress& address);
// A dialog's file gives a group's parts `fields`, one per control in order,
// which the controls already show: each part takes its own field by the rule
// of a file's field (HeldText::FromFile: one the file leaves empty holds no
// value), and is drawn so.
void TakeFileFields(const ControlGroup& group, const std::vector<std::string>& fields);
// A dialog's file gives an address `field`: its boxes show it, and each part
// takes its own octet by the rule of a file's field.
void TakeFileField(const DottedAddress& address, const std::string& field);

// Whether a bound control's setting holds a value (false for a control not bound).
bool HasValue(const QWidget* control);
// An address holds a value when each of its four parts does.
bool HasValue(const DottedAddress& address);
// Whether any part of an address holds a value (read, loaded or entered): a
// dialog's entry checks then look at the whole address.
bool HasAnyValue(const DottedAddress& address);
// Whether a Download has something to send for a bound box: a value, and not
// an empty text.
bool HasValueToSend(const QLineEdit* box);

// A read's reply (no refusal) that a control now shows: its setting takes
// what the control shows by the rule of every read (HeldText::FromReply: no
// value for an answer that is no entry or not one of `answers`), and it is
// drawn so. Returns what it holds.
using talvo::ValueAnswers;
Held TakeRead(QWidget* control, const std::string& reply, const ValueAnswers& answers = {});
// Shows a read in a box: a value's text after its colon (a value unless it is
// no entry or not one of `answers`), or, for a refusal or no answer, the box
// keeps its text as no value. True when it was a value.
bool ShowRead(QLineEdit* box, const std::string& reply, const ValueAnswers& answers = {});
// The same for an address: its boxes show the answer's parts, which hold a
// value only when the answer is four parts (three ".") each an entry; a
// refusal keeps what they showed, as no value. True when it holds a value.
bool ShowRead(const DottedAddress& address, const std::string& reply);
// Shows in a bound box what its setting holds: its text, drawn by its state.
void ShowSetting(QLineEdit* box);

}  // namespace talvo::ui
