#pragma once
// What a dialog's setting holds: a value (read from the card, loaded from the
// record or a file, typed by the user) or none (the card's record keeps it). A
// read the card refused (or an item it does not use) is no value: the control
// keeps what it showed, drawn so it visibly was not read (see DrawHeld), and
// Download leaves the item as it is on the card until the user sets it or a
// later read succeeds. At the end of a Download the user is told which
// settings were left so. A refusal's text is never shown nor stored as a value.
#include <QRect>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "ui/DialogBoxes.h"
#include "ui/ValueStates.h"

class QCheckBox;
class QLineEdit;

namespace talvo::ui {

// Draws a control as holding a value, or as holding none (ui/NotReadLook.cpp):
// its text in a dark orange that reads on its face, "not read" in an empty box
// or a list without an entry, a check box partly checked, and, while it can be
// used, a dashed frame around it that no disabled control has; pointing at it
// tells why. A null control is skipped. Drawing the state it is drawn in
// already costs nothing.
void DrawHeld(QWidget* control, Held held);

// A dialog's control bound to the setting it shows: its text and state are
// the ones the card's record keeps under `key`; only the user's own edits
// (which the setting takes at once) and the reads and files the dialog hands
// it give it a value, and it is drawn by that state now. The text the program
// puts in it never makes a value.
void BindSetting(QWidget* control, const ValueKey& key);
// The four boxes of an address are one setting.
void BindSetting(const DottedAddress& address, const ValueKey& key);
// The same for a dialog that keeps nothing from an earlier opening: the
// setting holds no value until a read, a file or the user gives it one.
void BindSettingUnread(QWidget* control, const ValueKey& key);
void BindSettingUnread(const DottedAddress& address, const ValueKey& key);
// Draws a bound control by the state kept for it (after the dialog filled it).
void DrawBound(QWidget* control);
// Whether a control is drawn as holding no value.
bool DrawnUnread(const QWidget* control);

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
// The four boxes of an address are one setting: all four lose their value, and
// a change in any of them gives all four their value again.
void MarkNoValue(const DottedAddress& address, Held why = Held::NotRead);
// Marks a control as holding a value (undoes MarkNoValue): a bound one's
// setting takes what it shows.
void MarkValue(QWidget* control);
// A bound control's setting takes what the control shows now, holding `held`
// (the parts of one item, which hold a value together or none).
void TakeShown(QWidget* control, Held held);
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

// The ending of a Download that went through: what it did on the card besides
// writing values (a counter clear), and the settings it did not write because
// they hold no value. A setting is named as the screen or dialog captions it,
// once, with its members ("Ch.1" to "Ch.16", "In Slot" 1 and 3) as ranges, and
// the settings come in the order the screen shows them (by the place of the
// control named with each), so that the message fits on one screen. An item
// the card does not use is not named: there is nothing on the card to leave.
class LeftAsTheyAre {
public:
    // `shownBy`: the control the setting shows in; one named without comes
    // after the setting named before it.
    void add(const std::string& setting, const std::string& member = "", const QWidget* shownBy = nullptr);
    // The same, for a setting that holds `why` (Needless: not named).
    void add(Held why, const std::string& setting, const std::string& member = "", const QWidget* shownBy = nullptr);
    // What the Download did on the card besides writing values ("Counters
    // cleared"), and on which member.
    void did(const std::string& action, const std::string& member = "");
    bool empty() const { return left_.empty() && done_.empty(); }
    // The settings left, one line each: "Zero Scale, Ch.1-16", "In Slot 1, 3".
    std::string list() const;
    // The whole message: what it did, then what it left.
    std::string text() const;
    // The message at the end of a Download that went through, when it did or left any.
    void tell() const;

private:
    // Where the screen shows a setting: each frame it sits in, outermost
    // first, down to its control, with its place in the frame around it (the
    // widget only tells frames apart). Empty: after the setting named before.
    using Place = std::vector<std::pair<const void*, QRect>>;
    struct Named {
        std::string name;
        std::vector<std::string> members;
        Place place;
    };
    static void note(std::vector<Named>& to, const std::string& name, const std::string& member, Place place);
    // The settings of `settings` as the screen shows them, from the frames at `depth` inwards.
    void readFrom(std::size_t depth, const std::vector<std::size_t>& settings, std::vector<std::size_t>& order) const;
    std::vector<Named> left_, done_;
};

// The message LeftAsTheyAre tells: kDoneOnCardText and a line per action, then
// kLeftAsTheyAreText and a line per setting.
inline constexpr const char* kLeftAsTheyAreText = "Not written, left as they are on the card (no value to write):\n";
inline constexpr const char* kDoneOnCardText = "Done on the card:\n";
inline constexpr const char* kLeftAsTheyAreTitle = "Downloading";

}  // namespace talvo::ui
