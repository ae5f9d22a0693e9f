/*
 * Lays out settings dialogs in twips. RowCloser groups a dialog's direct children by their placed
 * top and keeps their placed positions and the dialog's height. After each show or hide of one of
 * them, it recomputes every row from those placed values. The other helpers create named controls
 * at twip positions.
 */
#include "ui/DialogLayout.h"

#include <QEvent>
#include <iterator>
#include <map>
#include <vector>

#include "ui/Geometry.h"

namespace talvo::ui {

namespace {

// The rows of a dialog as it was laid out, moved up past the rows it hides.
class RowCloser : public QObject {
public:
    // height_ is the height as laid out, so this must run after the controls are placed and before
    // anything shrinks the dialog.
    explicit RowCloser(QWidget* dialog) : QObject(dialog), dialog_(dialog), height_(dialog->height()) {
        for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The map keyed by top keeps rows in order from top to bottom. Controls inside a frame
            // are not direct children, so they move with their frame.
            rows_[w->y()].push_back({w, w->pos()});
            w->installEventFilter(this);
        }
        // Closes up rows that are already hidden when the closer is installed.
        closeUp();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // These events follow an explicit show or hide of the child itself, not the dialog's own
        // visibility. Returning false lets the event go on.
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) closeUp();
        return false;
    }

private:
    struct Placed {
        QWidget* widget;
        QPoint designed;
    };

    // Each row's share of the height runs from its top to the next row's top
    // (the last row's to the dialog's foot).
    void closeUp() {
        int up = 0;
        for (auto row = rows_.begin(); row != rows_.end(); ++row) {
            const auto next = std::next(row);
            // For rows at 120, 600 and 1080 in a dialog 1500 high, the shares are 480, 480 and
            // 420. Hiding the 600 row makes up 480: the 1080 row moves to 600 and the dialog
            // becomes 1020 high.
            const int share = (next == rows_.end() ? height_ : next->first) - row->first;
            bool shown = false;
            // A row stays if any one of its controls is visible within the dialog, whether or not
            // the dialog itself is on screen.
            for (const Placed& p : row->second) shown = shown || p.widget->isVisibleTo(dialog_);
            if (!shown) {
                up += share;
                continue;
            }
            // Moving from the placed position rather than the current one means repeated passes
            // never add up, and a row shown again returns to its place.
            for (const Placed& p : row->second) p.widget->move(p.designed.x(), p.designed.y() - up);
        }
        if (dialog_->height() != height_ - up) dialog_->setFixedHeight(height_ - up);
    }

    QWidget* dialog_;
    int height_;
    std::map<int, std::vector<Placed>> rows_;
};

}  // namespace

void CloseUpHiddenRows(QWidget* dialog) {
    // The closer is a child of the dialog, so it lives and dies with it. A null dialog gets none.
    if (dialog) new RowCloser(dialog);
}

QString indexed(const char* name, int index) { return QString("%1_%2").arg(name).arg(index); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              Qt::Alignment align) {
    QLabel* l = newLabel(parent, text, left, top, width, align, 330);
    l->setObjectName(name);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    placeTwips(b, left, top, width, height);
    return b;
}

QLineEdit* shownBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    QLineEdit* b = box(parent, name, left, top, width, height);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without this, the button would become the dialog's default whenever it takes the focus.
    b->setAutoDefault(false);
    placeTwips(b, left, top, width, height);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    placeTwips(f, left, top, width, height);
    return f;
}

QComboBox* list(QWidget* parent, const char* name, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    placeTwips(c, left, top, width, 330);
    return c;
}

DottedAddress address(QWidget* parent, const char* name, int left, int top) {
    DottedAddress a;
    for (int k = 0; k < 4; ++k) {
        const int i = 3 - k;  // box 3 leftmost
        // With left 1000, boxes 3, 2, 1 and 0 start at 1000, 1660, 2320 and 2980. Each box ends
        // 540 later, and its "." label (1555 to 1645 after box 3) fits before the next box.
        QLineEdit* b = box(parent, "", left + k * 660, top, 540);
        b->setObjectName(indexed(name, i));
        b->setAlignment(Qt::AlignRight);
        a.boxes[static_cast<std::size_t>(i)] = b;
        if (k < 3) newLabel(parent, ".", left + k * 660 + 555, top, 90, Qt::AlignHCenter, 330);
    }
    return a;
}

QLabel* heading(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    QLabel* l = newLabel(parent, text, left, top, width, Qt::AlignLeft, 420);
    l->setObjectName(name);
    l->setFont(arialFont(12, true));
    return l;
}

}  // namespace talvo::ui
