// How a control that holds no value is drawn (DrawHeld, ui/DialogValues.h),
// the same on boxes, lists, check boxes and frames of options, empty or not:
//   - its text in a dark orange that reads on its face (ui::notReadColor),
//     never the grey of a disabled control;
//   - while it can be used, a dashed frame in the same colour around it, a
//     mark no disabled control has, and in an empty box or a list without an
//     entry the words "not read" ("not used" for an item the card does not use);
//   - a check box shows neither on nor off;
//   - pointing at it tells why.
// A disabled control keeps the style's own grey, whatever it holds.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QVariant>

#include "ui/DialogValues.h"
#include "ui/Geometry.h"

namespace talvo::ui {

namespace {

constexpr const char* kUnread = "unread";
constexpr const char* kHeldState = "talvoHeld";
constexpr const char* kReadText = "readTextColor";
constexpr const char* kNotReadText = "notReadTextColor";
constexpr const char* kReadTip = "readToolTip";
constexpr const char* kReadChecked = "readChecked";
constexpr const char* kMarkName = "notReadMark";

// The text roles a box, a list, a check box or an option's caption draws with.
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::Text, QPalette::ButtonText, QPalette::WindowText};
// The groups a control that can be used draws with.
constexpr QPalette::ColorGroup kLiveGroups[] = {QPalette::Active, QPalette::Inactive};

QString tipFor(Held held) {
    return held == Held::Needless
               ? QStringLiteral("Not used by the card (dashed frame): Download leaves it as it is")
               : QStringLiteral("Not read from the card (dashed frame): Download leaves it as it is "
                                "until you set it or an Upload reads it");
}

// The list whose box the control is, if it is one.
QComboBox* listOfBox(const QWidget* control) {
    auto* list = qobject_cast<QComboBox*>(control->parentWidget());
    return list && list->lineEdit() == control ? list : nullptr;
}

// The face the control's text is drawn on.
QPalette::ColorRole faceRole(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) return QPalette::Base;
    if (auto* list = qobject_cast<const QComboBox*>(w)) return list->isEditable() ? QPalette::Base : QPalette::Button;
    return QPalette::Window;
}

QColor notReadOn(const QWidget* w, QPalette::ColorGroup g) { return notReadColor(w->palette().color(g, faceRole(w))); }

// The text colours of a control without a value, for the face it has now. The
// text colour the program gives it meanwhile is the one it gets back with a value.
void showNotReadColours(QWidget* control) {
    QPalette p = control->palette();
    const QColor applied = control->property(kNotReadText).value<QColor>();
    const QColor now = p.color(QPalette::Active, QPalette::Text);
    if (!applied.isValid() || now != applied) control->setProperty(kReadText, now);
    bool changed = false;
    for (QPalette::ColorGroup g : kLiveGroups) {
        const QColor c = notReadOn(control, g);
        for (QPalette::ColorRole r : kTextRoles) {
            if (p.color(g, r) == c) continue;
            p.setColor(g, r, c);
            changed = true;
        }
    }
    control->setProperty(kNotReadText, p.color(QPalette::Active, QPalette::Text));
    if (changed) control->setPalette(p);
}

void showReadColours(QWidget* control) {
    const QColor back = control->property(kReadText).value<QColor>();
    control->setProperty(kNotReadText, QVariant());
    if (!back.isValid()) return;
    QPalette p = control->palette();
    for (QPalette::ColorGroup g : kLiveGroups)
        for (QPalette::ColorRole r : kTextRoles) p.setColor(g, r, back);
    control->setPalette(p);
}

// The dashed frame over a control without a value, and the words in it when
// it is empty: a child that covers the control, paints nothing else and lets
// every click through. It follows the control's size, face and enabled state,
// and keeps the text colours right when the program gives the control another
// face meanwhile.
class NotReadMark : public QWidget {
public:
    NotReadMark(QWidget* framed, QWidget* control) : QWidget(framed), framed_(framed), control_(control) {
        setObjectName(kMarkName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        framed->installEventFilter(this);
        if (control != framed) control->installEventFilter(this);
        setGeometry(framed->rect());
    }

    static NotReadMark* of(const QWidget* framed) {
        return framed->findChild<NotReadMark*>(kMarkName, Qt::FindDirectChildrenOnly);
    }

    void follow() {
        setVisible(DrawnUnread(control_) && framed_->isEnabled());
        raise();
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Resize:
                if (watched == framed_) setGeometry(framed_->rect());
                break;
            case QEvent::EnabledChange: follow(); break;
            case QEvent::ChildPolished:
                if (watched == framed_ && isVisible()) raise();  // a box the list made later stays under it
                break;
            case QEvent::PaletteChange:
                if (watched == control_ && DrawnUnread(control_)) showNotReadColours(control_);
                update();
                break;
            default: break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double width = std::max(2, twips(30));
        QPen pen(notReadOn(framed_, framed_->isActiveWindow() ? QPalette::Active : QPalette::Inactive), width);
        pen.setStyle(Qt::CustomDashLine);
        pen.setDashPattern({2, 1.5});
        p.setPen(pen);
        // Inside the control's own border, on its face, which the colour reads on.
        const double in = 1 + width / 2;
        p.drawRect(QRectF(around()).adjusted(in, in, -in, -in));
        drawHint(p, pen.color());
    }

private:
    // Where a box or a list shows its text, when it shows none: an empty rect
    // when it shows one (or is no box or list).
    QRect emptyTextArea() const {
        if (auto* list = qobject_cast<const QComboBox*>(framed_)) {
            const bool empty = list->lineEdit() ? list->lineEdit()->text().isEmpty() : list->currentText().isEmpty();
            if (!empty) return {};
            QStyleOptionComboBox o;
            o.initFrom(list);
            o.editable = list->isEditable();
            return list->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, list)
                .adjusted(4, 0, -1, 0);
        }
        if (auto* box = qobject_cast<const QLineEdit*>(framed_); box && box->text().isEmpty()) {
            const QMargins m = box->textMargins();
            return box->contentsRect().marginsRemoved(m).adjusted(4, 0, -3, 0);
        }
        return {};
    }

    // "not read" ("not used" for an item the card does not use) in an empty
    // box or a list without an entry; a little smaller where the words do not
    // fit, "?" where they do not fit even so.
    void drawHint(QPainter& p, const QColor& colour) const {
        const QRect area = emptyTextArea();
        if (area.isEmpty()) return;
        const Held held = static_cast<Held>(control_->property(kHeldState).toInt());
        QString words = held == Held::Needless ? QStringLiteral("not used") : QStringLiteral("not read");
        QFont f = framed_->font();
        const double full = f.pointSizeF();
        for (double size = full; QFontMetrics(f).horizontalAdvance(words) > area.width(); size -= 0.5) {
            if (size < full * 0.85) {
                f.setPointSizeF(full);
                words = QStringLiteral("?");
                break;
            }
            f.setPointSizeF(size);
        }
        p.setFont(f);
        p.setPen(colour);
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, words);
    }

    // A check box or an option is framed around its mark and caption, the
    // rest whole.
    QRect around() const {
        auto* button = qobject_cast<const QAbstractButton*>(framed_);
        if (!qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button)) return rect();
        QStyleOptionButton o;
        o.initFrom(button);
        o.text = button->text();
        o.icon = button->icon();
        o.iconSize = button->iconSize();
        const QRect click = button->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &o, button);
        return click.adjusted(-3, -2, 3, 2).intersected(rect());
    }

    QWidget* framed_;
    QWidget* control_;
};

void showMark(QWidget* control, bool unread) {
    QComboBox* list = listOfBox(control);
    QWidget* framed = list ? static_cast<QWidget*>(list) : control;
    NotReadMark* mark = NotReadMark::of(framed);
    if (!mark && !unread) return;
    if (!mark) mark = new NotReadMark(framed, control);
    mark->follow();
}

// A coloured list draws its face by a style sheet with a rule of its own for
// an unread list: it is polished again so the rule takes effect. Other
// controls draw by their palette alone, which costs no polish.
void repolish(QWidget* w) {
    if (!w->property(kUnreadRule).toBool()) return;
    w->style()->unpolish(w);
    w->style()->polish(w);
}

}  // namespace

bool DrawnUnread(const QWidget* control) { return control && control->property(kUnread).toBool(); }

void DrawHeld(QWidget* control, Held held) {
    if (!control) return;
    const bool unread = held != Held::Value;
    const bool was = DrawnUnread(control);
    const Held before = static_cast<Held>(control->property(kHeldState).toInt());
    control->setProperty(kHeldState, static_cast<int>(held));
    if (unread) {
        if (!was) control->setProperty(kReadTip, control->toolTip());
        if (control->toolTip() != tipFor(held)) control->setToolTip(tipFor(held));
    } else if (was) {
        control->setToolTip(control->property(kReadTip).toString());
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const QSignalBlocker quiet(box);
        if (unread) {
            if (!was) control->setProperty(kReadChecked, box->isChecked());
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        } else if (was) {
            box->setTristate(false);
            if (box->checkState() == Qt::PartiallyChecked) box->setChecked(control->property(kReadChecked).toBool());
        }
    }
    if (unread == was) {
        if (unread && held != before) showMark(control, true);  // "not read" and "not used" differ
        return;
    }
    control->setProperty(kUnread, unread);
    if (unread)
        showNotReadColours(control);
    else
        showReadColours(control);
    showMark(control, unread);
    repolish(control);
    control->update();
    // The box of a list the user may type into: the list is drawn alike.
    if (QComboBox* list = listOfBox(control)) {
        list->setProperty(kUnread, unread);
        repolish(list);
    }
}

}  // namespace talvo::ui
