// How a control that holds no value is drawn (DrawHeld, ui/NotReadLook.h),
// the same on boxes, lists, check boxes and frames of options, empty or not,
// whatever their face:
//   - while the user can change it, its text in a dark orange that reads on
//     its face (ui::notReadColor), never the grey of a disabled control; a
//     face no such orange reads on (the red and green of the flags, whose
//     colour shows a value it does not hold) gives way to the plain face of a
//     box meanwhile;
//   - a dashed frame in the same colour around it, and in an empty box or a
//     list without an entry the words "not read" ("not used" for an item the
//     card does not use);
//   - a check box shows neither on nor off;
//   - pointing at it tells why.
// A control the user cannot change now (disabled, or a box that only shows its
// text) is drawn as the program draws it, greyed or not, with no frame and no
// orange, whatever it holds: its tooltip tells what it holds.
#include <QApplication>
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

#include "ui/NotReadLook.h"
#include "ui/Geometry.h"

namespace talvo::ui {

namespace {

constexpr const char* kUnread = "unread";
constexpr const char* kHeldState = "talvoHeld";
// The palette the program gave the control (kept up to date while the look
// stands in for it), and the one the look gave it.
constexpr const char* kOwnPalette = "talvoOwnPalette";
constexpr const char* kLookPalette = "talvoLookPalette";
constexpr const char* kReadTip = "readToolTip";
constexpr const char* kTipShown = "talvoHeldTip";
constexpr const char* kReadChecked = "readChecked";
constexpr const char* kMarkName = "notReadMark";
constexpr const char* kFollowerName = "notReadFollower";

// The text roles a box, a list, a check box or an option's caption draws with.
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::Text, QPalette::ButtonText, QPalette::WindowText};
// The groups a control that can be used draws with.
constexpr QPalette::ColorGroup kLiveGroups[] = {QPalette::Active, QPalette::Inactive};

// The tooltip of a control without a value (or of a greyed one with a
// value), or nothing where the program's own stands.
QString tipFor(Held held, bool changeable) {
    if (held == Held::Value)
        return changeable ? QString() : QStringLiteral("Holds a value; greyed: it cannot be changed now");
    if (!changeable)
        return held == Held::Needless
                   ? QStringLiteral("Not used by the card; greyed: it cannot be changed now")
                   : QStringLiteral("Not read from the card; greyed: it cannot be changed now");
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

// The control as the user meets it: a list rather than the box it is typed in.
QWidget* framedOf(QWidget* control) {
    QComboBox* list = listOfBox(control);
    return list ? static_cast<QWidget*>(list) : control;
}

// Whether the user can change the control now: enabled, and not a box that
// only shows its text.
bool changeable(const QWidget* control) {
    const QComboBox* list = listOfBox(control);
    const QWidget* framed = list ? static_cast<const QWidget*>(list) : control;
    if (!framed->isEnabled() || !control->isEnabled()) return false;
    auto* box = qobject_cast<const QLineEdit*>(control);
    return !box || !box->isReadOnly();
}

// The face the control's text is drawn on.
QPalette::ColorRole faceRole(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) return QPalette::Base;
    if (auto* list = qobject_cast<const QComboBox*>(w)) return list->isEditable() ? QPalette::Base : QPalette::Button;
    return QPalette::Window;
}

QColor notReadOn(const QWidget* w, QPalette::ColorGroup g) {
    return notReadColor(notReadFace(w->palette().color(g, faceRole(w))));
}

bool lookShown(const QWidget* control) { return control->property(kNotReadShown).toBool(); }

// The program's palette: the one kept while the look stands in for it, with
// what the program changed meanwhile (every colour that differs from the
// look's), else the control's own.
QPalette ownPalette(const QWidget* control) {
    const QPalette now = control->palette();
    if (!lookShown(control)) return now;
    QPalette own = control->property(kOwnPalette).value<QPalette>();
    const QPalette look = control->property(kLookPalette).value<QPalette>();
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            if (now.color(group, role) != look.color(group, role)) own.setColor(group, role, now.color(group, role));
        }
    return own;
}

// The look of a control without a value on the program's palette: the text
// in the dark orange, on the plain face of a box where the control's own face
// takes no such orange; the colours of the disabled state untouched.
void showNotReadColours(QWidget* control) {
    const QPalette own = ownPalette(control);
    QPalette look = own;
    const QPalette plain = QApplication::palette();
    for (QPalette::ColorGroup g : kLiveGroups) {
        const QColor face = own.color(g, faceRole(control));
        const QColor shown = notReadFace(face);
        if (shown != face)
            for (QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Button})
                look.setColor(g, r, plain.color(g, QPalette::Base));
        for (QPalette::ColorRole r : kTextRoles) look.setColor(g, r, notReadColor(shown));
    }
    control->setProperty(kOwnPalette, own);
    control->setProperty(kLookPalette, look);
    control->setProperty(kNotReadShown, true);
    if (!(control->palette() == look) || control->palette().resolveMask() != look.resolveMask())
        control->setPalette(look);
}

// The program's colours again.
void showOwnColours(QWidget* control) {
    if (!lookShown(control)) return;
    const QPalette own = ownPalette(control);
    control->setProperty(kNotReadShown, false);
    control->setProperty(kOwnPalette, QVariant());
    control->setProperty(kLookPalette, QVariant());
    control->setPalette(own);
}

// A coloured list draws its face by a style sheet with a rule of its own for
// the look: it is polished again so the rule takes effect. Other controls draw
// by their palette alone, which costs no polish.
void repolish(QWidget* w) {
    if (!w->property(kUnreadRule).toBool()) return;
    w->style()->unpolish(w);
    w->style()->polish(w);
}

// The look and the tooltip a control has now, by what it holds and whether the
// user can change it.
void showLook(QWidget* control) {
    const bool unread = DrawnUnread(control);
    const bool canChange = changeable(control);
    const bool on = unread && canChange;
    const bool was = lookShown(control);
    if (on)
        showNotReadColours(control);
    else
        showOwnColours(control);
    QComboBox* list = listOfBox(control);
    if (on != was) {
        repolish(control);
        // The box of a list the user may type into: the list is drawn alike.
        if (list) {
            list->setProperty(kNotReadShown, on);
            repolish(list);
        }
    }
    // The tooltip: the program's own where nothing is to be told.
    const bool held = control->property(kHeldState).isValid();
    const QString tip = held ? tipFor(static_cast<Held>(control->property(kHeldState).toInt()), canChange)
                             : QString();
    const bool told = control->property(kTipShown).toBool();
    if (!tip.isEmpty()) {
        if (!told) control->setProperty(kReadTip, control->toolTip());
        // A greyed control with a value keeps a tooltip the program gave it.
        const QString own = control->property(kReadTip).toString();
        const QString shown = !unread && !own.isEmpty() ? own : tip;
        if (control->toolTip() != shown) control->setToolTip(shown);
        control->setProperty(kTipShown, true);
    } else if (told) {
        control->setToolTip(control->property(kReadTip).toString());
        control->setProperty(kTipShown, false);
    }
    control->update();
    if (list) list->update();
}

// The dashed frame over a control without a value, and the words in it when
// it is empty: a child that covers the control, paints nothing else and lets
// every click through.
class NotReadMark : public QWidget {
public:
    NotReadMark(QWidget* framed, QWidget* control) : QWidget(framed), framed_(framed), control_(control) {
        setObjectName(kMarkName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(framed->rect());
    }

    static NotReadMark* of(const QWidget* framed) {
        return framed->findChild<NotReadMark*>(kMarkName, Qt::FindDirectChildrenOnly);
    }

    void follow() {
        setVisible(lookShown(control_));
        raise();
        update();
    }

protected:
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
            QRect area = box->contentsRect().marginsRemoved(m).adjusted(4, 0, -3, 0);
            // A box that shows its text from the top (one that wraps a long
            // text over several lines) has the words on its first line.
            if (box->alignment() & Qt::AlignTop) area.setHeight(std::min(area.height(), box->fontMetrics().height()));
            return area;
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

// Keeps a control drawn by what it holds as it changes: its size, its face,
// whether the user can change it. The program may give it another face or
// text colour meanwhile: that is the one it gets back with a value.
class LookFollower : public QObject {
public:
    LookFollower(QWidget* framed, QWidget* control) : QObject(control), framed_(framed), control_(control) {
        setObjectName(kFollowerName);
        framed->installEventFilter(this);
        if (control != framed) control->installEventFilter(this);
    }

    static LookFollower* of(const QWidget* control) {
        return control->findChild<LookFollower*>(kFollowerName, Qt::FindDirectChildrenOnly);
    }

    void refresh() {
        showLook(control_);
        NotReadMark* mark = NotReadMark::of(framed_);
        if (!mark && !lookShown(control_)) return;
        if (!mark) mark = new NotReadMark(framed_, control_);
        mark->follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Resize:
                if (NotReadMark* mark = NotReadMark::of(framed_); mark && watched == framed_)
                    mark->setGeometry(framed_->rect());
                break;
            case QEvent::EnabledChange:
            case QEvent::ReadOnlyChange: refresh(); break;
            case QEvent::ChildPolished:
                // A box the list made later stays under the mark.
                if (NotReadMark* mark = NotReadMark::of(framed_); mark && watched == framed_ && mark->isVisible())
                    mark->raise();
                break;
            case QEvent::PaletteChange:
                if (watched == control_ && lookShown(control_)) showNotReadColours(control_);
                if (NotReadMark* mark = NotReadMark::of(framed_)) mark->update();
                break;
            default: break;
        }
        return false;
    }

private:
    QWidget* framed_;
    QWidget* control_;
};

}  // namespace

bool DrawnUnread(const QWidget* control) { return control && control->property(kUnread).toBool(); }

QPalette ProgramPalette(const QWidget* control) { return ownPalette(control); }

void DrawHeld(QWidget* control, Held held) {
    if (!control) return;
    // A list the user may type into is drawn by its box, which paints the face
    // the text is on (the list is drawn alike).
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit()) control = list->lineEdit();
    const bool unread = held != Held::Value;
    const bool was = DrawnUnread(control);
    const QVariant before = control->property(kHeldState);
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
    LookFollower* follower = LookFollower::of(control);
    // Drawn so already: nothing to do ("not read" and "not used" differ).
    if (follower && before.isValid() && before.toInt() == static_cast<int>(held)) return;
    control->setProperty(kHeldState, static_cast<int>(held));
    control->setProperty(kUnread, unread);
    if (QComboBox* list = listOfBox(control)) list->setProperty(kUnread, unread);
    if (!follower) follower = new LookFollower(framedOf(control), control);
    follower->refresh();
}

}  // namespace talvo::ui
