#include "ui/DialogValues.h"

#include <QLineEdit>
#include <algorithm>
#include <optional>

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

std::optional<ValueKey> boundKey(const QWidget* control) {
    const QVariant slot = control->property(kKeySlot);
    if (!slot.isValid()) return std::nullopt;
    return ValueKey{slot.toInt(), control->property(kKeySetting).toString().toStdString(),
                    control->property(kKeyCh).toInt()};
}

void remember(QWidget* control, const ValueKey& key) {
    control->setProperty(kKeySlot, key.slot);
    control->setProperty(kKeySetting, QString::fromStdString(key.setting));
    control->setProperty(kKeyCh, key.ch);
}

}  // namespace

void BindSetting(QWidget* control, const ValueKey& key) {
    if (!control) return;
    const bool first = !control->property(kKeySlot).isValid();
    remember(control, key);
    if (first)
        OnUserEdit(control, control, [control] {
            if (const auto k = boundKey(control)) Values().set(*k, Held::Value);
            DrawHeld(control, Held::Value);
        });
    DrawBound(control);
}

void BindSetting(const DottedAddress& address, const ValueKey& key) {
    const std::array<QLineEdit*, 4> all = address.boxes;
    for (QLineEdit* b : all) {
        const bool first = !b->property(kKeySlot).isValid();
        remember(b, key);
        // A change in any box gives the whole address its value.
        if (first)
            OnUserEdit(b, b, [all] {
                if (const auto k = boundKey(all[0])) Values().set(*k, Held::Value);
                for (QLineEdit* other : all) DrawHeld(other, Held::Value);
            });
        DrawBound(b);
    }
}

void BindSettingUnread(QWidget* control, const ValueKey& key) {
    Values().set(key, Held::NotRead);
    BindSetting(control, key);
}

void BindSettingUnread(const DottedAddress& address, const ValueKey& key) {
    Values().set(key, Held::NotRead);
    BindSetting(address, key);
}

void DrawBound(QWidget* control) {
    if (!control) return;
    if (const auto k = boundKey(control)) DrawHeld(control, Values().of(*k));
}

std::string ShownText(const std::string& reply) { return isValue(reply) ? TextAfterColon(reply) : std::string(); }

std::string ShownText(const std::string& prefix, const std::string& reply) {
    return isValue(reply) ? prefix + TextAfterColon(reply) : std::string();
}

// A control not bound to a setting shows only what the program puts in it:
// it holds no state of its own, and is drawn only.
void MarkNoValue(QWidget* control, Held why) {
    if (const auto k = boundKey(control)) Values().set(*k, why);
    DrawHeld(control, why);
}

void MarkNoValue(const DottedAddress& address, Held why) {
    for (QLineEdit* b : address.boxes) MarkNoValue(b, why);
}

void MarkValue(QWidget* control) {
    if (const auto k = boundKey(control)) Values().set(*k, Held::Value);
    DrawHeld(control, Held::Value);
}

void MarkValue(const DottedAddress& address) {
    for (QLineEdit* b : address.boxes) MarkValue(b);
}

bool HasValue(const QWidget* control) {
    const auto k = boundKey(control);
    return k && Values().of(*k) == Held::Value;
}

bool HasValue(const DottedAddress& address) {
    return std::all_of(address.boxes.begin(), address.boxes.end(), [](const QLineEdit* b) { return HasValue(b); });
}

bool HasValueToSend(const QLineEdit* box) { return HasValue(box) && !box->text().isEmpty(); }

bool ShowRead(QLineEdit* box, const std::string& reply) {
    if (!isValue(reply)) {
        MarkNoValue(box, reply == "NEEDLESS" ? Held::Needless : Held::Refused);
        return false;
    }
    setText(box, TextAfterColon(reply));
    MarkValue(box);
    return true;
}

void ShowRecorded(QLineEdit* box, const std::string& field) {
    setText(box, field);
    const auto k = boundKey(box);
    DrawHeld(box, k ? Values().of(*k, field) : field.empty() ? Held::NotRead : Held::Value);
}

}  // namespace talvo::ui
