#include "ui/UserEdits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace talvo::ui {

void OnUserEdit(QWidget* control, QObject* context, std::function<void()> edited) {
    if (!control) return;
    const auto watch = [&](QWidget* w) {
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // Runs as the user's typing comes, and again once the text has
            // settled: a box's own change handling (a text cleaned or checked
            // as it changes) has had its turn then.
            auto typed = std::make_shared<bool>(false);
            QObject::connect(box, &QLineEdit::textEdited, context, [typed, edited] {
                *typed = true;
                edited();
            });
            QObject::connect(box, &QLineEdit::textChanged, context, [typed, edited] {
                if (!*typed) return;
                *typed = false;
                edited();
            });
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            QObject::connect(list, &QComboBox::activated, context, edited);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            QObject::connect(button, &QAbstractButton::clicked, context, edited);
        }
    };
    watch(control);
    // The box of a list the user may type into: picking an entry edits it too.
    auto* list = qobject_cast<QComboBox*>(control->parentWidget());
    if (list && list->lineEdit() == control) watch(list);
    // A list the user may type into: typing edits it too.
    if (auto* own = qobject_cast<QComboBox*>(control); own && own->lineEdit()) watch(own->lineEdit());
    // A frame of options: each of them.
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
        !qobject_cast<QAbstractButton*>(control))
        for (QAbstractButton* b : control->findChildren<QAbstractButton*>()) watch(b);
}

}  // namespace talvo::ui
