#include "ui/DialogValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <optional>

#include "core/Globals.h"
#include "core/Protocol.h"
#include "core/TextHelpers.h"
#include "platform/Services.h"

namespace talvo::ui {

namespace {

bool isValue(const std::string& reply) { return !reply.empty() && !IsRefusal(reply); }

// ---- controls bound to a setting ----

constexpr const char* kKeySlot = "talvoKeySlot";
constexpr const char* kKeySetting = "talvoKeySetting";
constexpr const char* kKeyCh = "talvoKeyCh";
constexpr const char* kKeyField = "talvoKeyField";

std::optional<ValueKey> boundKey(const QWidget* control) {
    const QVariant slot = control->property(kKeySlot);
    if (!slot.isValid()) return std::nullopt;
    return ValueKey{slot.toInt(), control->property(kKeySetting).toString().toStdString(),
                    control->property(kKeyCh).toInt(), static_cast<RecordField>(control->property(kKeyField).toInt())};
}

void remember(QWidget* control, const ValueKey& key) {
    control->setProperty(kKeySlot, key.slot);
    control->setProperty(kKeySetting, QString::fromStdString(key.setting));
    control->setProperty(kKeyCh, key.ch);
    control->setProperty(kKeyField, static_cast<int>(key.field));
}

// What a control shows, as its setting keeps it: a box's text, a check box's
// "1" or "0", a list's entry.
std::string shownText(const QWidget* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control)) return text(box);
    if (auto* check = qobject_cast<const QCheckBox*>(control)) return check->isChecked() ? "1" : "0";
    if (auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText().toLatin1().toStdString();
    return {};
}

// Where the setting of a group keeps the text and state of its control k:
// part k + 1 of the group's key.
ValueKey partKey(const ValueKey& key, std::size_t k) {
    ValueKey part = key;
    part.ch = static_cast<int>(k) + 1;
    return part;
}

// The group's own key, from the part its first control is bound to.
std::optional<ValueKey> groupKey(const ControlGroup& group) {
    if (group.controls.empty()) return std::nullopt;
    std::optional<ValueKey> k = boundKey(group.controls.front());
    if (k) k->ch = 0;
    return k;
}

// A group with a separator keeps the whole setting under its own key: what
// its controls show, joined (nothing when every one is empty), holding what
// its parts hold together.
void keepWhole(const ControlGroup& group, const ValueKey& key) {
    if (group.separator.empty()) return;
    std::vector<std::string> shown;
    std::vector<Held> held;
    for (std::size_t k = 0; k < group.controls.size(); ++k) {
        shown.push_back(shownText(group.controls[k]));
        held.push_back(HeldOf(partKey(key, k)));
    }
    PutSetting(key, {JoinedParts(shown, group.separator), GroupHeld(held)});
}

// The user's edit of control `edited` of a group: its part takes what it
// shows; the other parts keep what they hold.
void enterPart(const ControlGroup& group, const ValueKey& key, std::size_t edited) {
    QWidget* c = group.controls[edited];
    const ValueKey part = partKey(key, edited);
    PutSetting(part, HeldText::Entered(shownText(c)));
    DrawHeld(c, HeldOf(part));
    keepWhole(group, key);
}

// An address as a group: its boxes from the first octet on, dotted.
ControlGroup addressGroup(const DottedAddress& address) {
    const auto& b = address.boxes;
    return {{b[3], b[2], b[1], b[0]}, "."};
}

}  // namespace

void BindSetting(QWidget* control, const ValueKey& key) {
    if (!control) return;
    const bool first = !control->property(kKeySlot).isValid();
    remember(control, key);
    // The user's entry: the setting takes what the control shows, by the rule
    // of every entry (an emptied box, or one of blanks, holds no value: a
    // Download leaves it and names it).
    if (first) OnUserEdit(control, control, [control] { MarkEntered(control); });
    DrawBound(control);
}

void BindSetting(const ControlGroup& group, const ValueKey& key) {
    for (std::size_t k = 0; k < group.controls.size(); ++k) {
        QWidget* c = group.controls[k];
        const bool first = !c->property(kKeySlot).isValid();
        remember(c, partKey(key, k));
        if (first) OnUserEdit(c, c, [group, key, k] { enterPart(group, key, k); });
        DrawBound(c);
    }
}

void BindSetting(const DottedAddress& address, const ValueKey& key) { BindSetting(addressGroup(address), key); }

void BindSettingUnread(QWidget* control, const ValueKey& key) {
    PutSetting(key, {});
    BindSetting(control, key);
}

void BindSettingUnread(const ControlGroup& group, const ValueKey& key) {
    PutSetting(key, {});
    for (std::size_t k = 0; k < group.controls.size(); ++k) PutSetting(partKey(key, k), {});
    BindSetting(group, key);
}

void BindSettingUnread(const DottedAddress& address, const ValueKey& key) {
    BindSettingUnread(addressGroup(address), key);
}

void DrawBound(QWidget* control) {
    if (!control) return;
    if (const auto k = boundKey(control)) DrawHeld(control, HeldOf(*k));
}

std::string ShownText(const std::string& reply) { return isValue(reply) ? TextAfterColon(reply) : std::string(); }

std::string ShownText(const std::string& prefix, const std::string& reply) {
    return isValue(reply) ? prefix + TextAfterColon(reply) : std::string();
}

// A control not bound to a setting shows only what the program puts in it:
// it holds no state of its own, and is drawn only.
void MarkNoValue(QWidget* control, Held why) {
    if (const auto k = boundKey(control)) SetHeldOf(*k, why);
    DrawHeld(control, why);
}

void MarkNoValue(const ControlGroup& group, Held why) {
    for (QWidget* c : group.controls) MarkNoValue(c, why);
    if (const auto k = groupKey(group)) keepWhole(group, *k);
}

void MarkNoValue(const DottedAddress& address, Held why) { MarkNoValue(addressGroup(address), why); }

void MarkValue(QWidget* control) {
    if (const auto k = boundKey(control)) PutSetting(*k, {shownText(control), Held::Value});
    DrawHeld(control, Held::Value);
}

void MarkEntered(QWidget* control) {
    const auto k = boundKey(control);
    if (!k) return;
    PutSetting(*k, HeldText::Entered(shownText(control)));
    DrawHeld(control, HeldOf(*k));
}

void TakeShown(const ControlGroup& group, Held held) {
    for (QWidget* c : group.controls) {
        if (const auto k = boundKey(c)) PutSetting(*k, {shownText(c), held});
        DrawHeld(c, held);
    }
    if (const auto k = groupKey(group)) keepWhole(group, *k);
}

void MarkValue(const DottedAddress& address) { TakeShown(addressGroup(address), Held::Value); }

void TakeFileFields(const ControlGroup& group, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < group.controls.size() && i < fields.size(); ++i) {
        QWidget* c = group.controls[i];
        if (const auto k = boundKey(c)) {
            PutSetting(*k, HeldText::FromFile(SettingOf(*k), fields[i]));
            DrawHeld(c, HeldOf(*k));
        }
    }
    if (const auto k = groupKey(group)) keepWhole(group, *k);
}

void TakeFileField(const DottedAddress& address, const std::string& field) {
    address.set(field);
    const ControlGroup group = addressGroup(address);
    std::vector<std::string> octets;
    for (QWidget* c : group.controls) octets.push_back(shownText(c));
    TakeFileFields(group, octets);
}

bool HasValue(const QWidget* control) {
    const auto k = boundKey(control);
    return k && HeldOf(*k) == Held::Value;
}

bool HasValue(const DottedAddress& address) {
    return std::all_of(address.boxes.begin(), address.boxes.end(), [](const QLineEdit* b) { return HasValue(b); });
}

bool HasAnyValue(const DottedAddress& address) {
    return std::any_of(address.boxes.begin(), address.boxes.end(), [](const QLineEdit* b) { return HasValue(b); });
}

bool HasValueToSend(const QLineEdit* box) { return HasValue(box) && !box->text().isEmpty(); }

Held TakeRead(QWidget* control, const std::string& reply, const ValueAnswers& answers) {
    // A control bound to no setting holds nothing: it is only drawn.
    const auto k = boundKey(control);
    const HeldText t = HeldText::FromReply(k ? SettingOf(*k) : HeldText{}, reply, shownText(control), answers);
    if (k) PutSetting(*k, t);
    DrawHeld(control, t.held);
    return t.held;
}

bool ShowRead(QLineEdit* box, const std::string& reply, const ValueAnswers& answers) {
    if (!isValue(reply)) {
        MarkNoValue(box, reply == "NEEDLESS" ? Held::Needless : Held::Refused);
        return false;
    }
    setText(box, TextAfterColon(reply));
    return TakeRead(box, reply, answers) == Held::Value;
}

bool ShowRead(const DottedAddress& address, const std::string& reply) {
    if (!isValue(reply)) {
        MarkNoValue(address, reply == "NEEDLESS" ? Held::Needless : Held::Refused);
        return false;
    }
    // An address comes whole: an answer of another shape than four parts
    // ("192.168.1", "10.0.0.1.5"), or with a part that is no entry, gives no
    // part a value, though each shows what it got.
    address.set(TextAfterColon(reply));
    const ControlGroup group = addressGroup(address);
    const auto whole = [](const std::string& answer) {
        if (std::count(answer.begin(), answer.end(), '.') != 3) return false;
        std::array<std::string, 4> part;
        SplitDottedAddress(answer, part[0], part[1], part[2], part[3]);
        return std::none_of(part.begin(), part.end(), [](const std::string& p) { return IsNoEntry(p); });
    };
    for (QWidget* c : group.controls) TakeRead(c, reply, whole);
    if (const auto k = groupKey(group)) keepWhole(group, *k);
    return HasValue(address);
}

void ShowSetting(QLineEdit* box) {
    const auto k = boundKey(box);
    if (!k) return;
    setText(box, SettingOf(*k).text);
    DrawHeld(box, HeldOf(*k));
}

}  // namespace talvo::ui
