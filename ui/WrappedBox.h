#pragma once
// A box for one long code the user edits as a line (a HART block of up to 512
// hexadecimal digits). It shows the whole text, wrapped over as many lines as
// it takes within the box, in a fixed-pitch font so that the digits stand in
// columns, rather than the part a one-line box has room for. The rest is a
// line box's own: typing, the caret keys, paste, its key filter and checks,
// and the look of a setting without a value (ui/NotReadLook.h).
#include <QLineEdit>

class QTextLayout;

namespace talvo::ui {

class WrappedBox : public QLineEdit {
public:
    explicit WrappedBox(QWidget* parent = nullptr);
    // Each line ends after a whole number of groups of this many characters
    // (a code sent in chunks shows a number of chunks a line), where one
    // group fits; 1, the default, fills every line.
    void setLineGroup(int characters);
    // The height that shows a text of `characters` characters whole at the
    // box's width (at least one line).
    int heightFor(int characters) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Where the text is drawn, inside the frame and margins.
    QRect textArea() const;
    // `text` laid out wrapped at the text area's width, its first line at 0, 0.
    void layOut(QTextLayout& layout, const QString& text) const;
    // The caret position nearest to a point of the box.
    int positionAt(const QPoint& point) const;
    // The caret moved to `position`, selecting from the anchor when `select`.
    void moveCaret(int position, bool select);

    int anchor_ = 0;  // where a selection by the mouse or the keys started
    int group_ = 1;
};

}  // namespace talvo::ui
