#include "ui/WrappedBox.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace talvo::ui {

namespace {

// A text of `n` characters of the kind the box holds, for measuring.
QString sample(int n) {
    static const QString digits = QStringLiteral("0123456789ABCDEF");
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i) s += digits[i % digits.size()];
    return s;
}

// The colours of the state the box is in.
QPalette::ColorGroup groupOf(const QWidget* w) {
    if (!w->isEnabled()) return QPalette::Disabled;
    return w->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

}  // namespace

WrappedBox::WrappedBox(QWidget* parent) : QLineEdit(parent) {
    QFont f = font();
    f.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    setFont(f);
    // The text stands inside the frame (and inside the dashed frame of a
    // setting without a value), from the top; so do the words "not read" of
    // an empty box.
    setTextMargins(4, 3, 4, 3);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A line box repaints only the strip of its one line; this one draws
    // every line again when the text, the caret or the selection moves.
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
}

void WrappedBox::setLineGroup(int characters) {
    group_ = std::max(characters, 1);
    update();
}

QRect WrappedBox::textArea() const { return contentsRect().marginsRemoved(textMargins()); }

void WrappedBox::layOut(QTextLayout& layout, const QString& text) const {
    layout.setText(text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    qreal width = textArea().width();
    if (group_ > 1) {
        // The fixed pitch makes every group as wide; half a character more
        // keeps the last group on the line and the next character off it.
        const QFontMetricsF metrics(font());
        const qreal one = metrics.horizontalAdvance(QLatin1Char('0'));
        const int groups = static_cast<int>(std::floor(width / (one * group_)));
        if (groups >= 1) width = groups * group_ * one + one / 2;
    }
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

int WrappedBox::heightFor(int characters) const {
    QTextLayout layout;
    layOut(layout, sample(std::max(characters, 1)));
    const int lines = static_cast<int>(std::ceil(layout.boundingRect().height()));
    return height() - textArea().height() + lines;
}

void WrappedBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);

    const QRect area = textArea();
    p.setClipRect(area);
    QTextLayout layout;
    layOut(layout, displayText());
    const QPalette::ColorGroup group = groupOf(this);
    p.setPen(palette().color(group, QPalette::Text));
    QList<QTextLayout::FormatRange> selection;
    if (hasSelectedText()) {
        QTextLayout::FormatRange r;
        r.start = selectionStart();
        r.length = selectionLength();
        r.format.setBackground(palette().brush(group, QPalette::Highlight));
        r.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selection.append(r);
    }
    layout.draw(&p, area.topLeft(), selection);
    if (hasFocus() && !isReadOnly()) layout.drawCursor(&p, area.topLeft(), cursorPosition());
}

int WrappedBox::positionAt(const QPoint& point) const {
    QTextLayout layout;
    layOut(layout, displayText());
    const QPointF at = point - textArea().topLeft();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (at.y() < line.y() + line.height() || i == layout.lineCount() - 1) return line.xToCursor(at.x());
    }
    return 0;
}

void WrappedBox::moveCaret(int position, bool select) {
    if (select)
        setSelection(anchor_, position - anchor_);
    else
        setCursorPosition(position);
}

void WrappedBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QLineEdit::mousePressEvent(e);
    const int at = positionAt(e->position().toPoint());
    const bool extend = (e->modifiers() & Qt::ShiftModifier) != 0;
    if (!extend) anchor_ = at;
    moveCaret(at, extend);
    e->accept();
}

void WrappedBox::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return QLineEdit::mouseMoveEvent(e);
    moveCaret(positionAt(e->position().toPoint()), true);
    e->accept();
}

void WrappedBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QLineEdit::mouseDoubleClickEvent(e);
    // One code, no words: the whole of it.
    selectAll();
    e->accept();
}

void WrappedBox::keyPressEvent(QKeyEvent* e) {
    const bool up = e->key() == Qt::Key_Up, down = e->key() == Qt::Key_Down;
    if (!up && !down) return QLineEdit::keyPressEvent(e);
    // The caret goes to the line above or below, as near its column as it can.
    QTextLayout layout;
    layOut(layout, displayText());
    const int caret = cursorPosition();
    const QTextLine line = layout.lineForTextPosition(caret);
    const int to = line.isValid() ? line.lineNumber() + (up ? -1 : 1) : -1;
    if (to < 0 || to >= layout.lineCount()) return QLineEdit::keyPressEvent(e);
    const bool select = (e->modifiers() & Qt::ShiftModifier) != 0;
    if (!select || !hasSelectedText())
        anchor_ = caret;
    else
        anchor_ = caret == selectionStart() ? selectionEnd() : selectionStart();
    moveCaret(layout.lineAt(to).xToCursor(line.cursorToX(caret)), select);
    e->accept();
}

}  // namespace talvo::ui
