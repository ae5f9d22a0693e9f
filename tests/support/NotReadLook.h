#pragma once
// The look of a setting without a value as the eye meets it, from the pixels a
// control paints: its dashed frame, and how well its text reads.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <cstdlib>

#include "tests/support/Contrast.h"
#include "ui/Geometry.h"

namespace talvo::test {

// Where a control shows its text: inside the dashed frame of a box or a list,
// beside the mark of a check box or an option (the first option of a frame).
inline QRect NotReadTextArea(QWidget* w) {
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(list);
        o.editable = list->isEditable();
        return list->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, list)
            .adjusted(0, 3, 0, -3);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(button);
        o.text = button->text();
        return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, button);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        QRadioButton* first = frame->findChild<QRadioButton*>();
        const QRect r = NotReadTextArea(first);
        return QRect(first->mapTo(frame, r.topLeft()), r.size());
    }
    return w->rect().adjusted(3, 3, -3, -3);  // within the frame's 2 pixels inside the box's border
}

// The face a control's text is drawn on.
inline QColor NotReadFace(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) return w->palette().color(QPalette::Base);
    if (auto* list = qobject_cast<const QComboBox*>(w))
        return w->palette().color(list->isEditable() ? QPalette::Base : QPalette::Button);
    return w->palette().color(QPalette::Window);
}

// Pixels of `area` of an image in the colour of the dashed frame on the face,
// outside the area where the control shows its text (which may be drawn in the
// same colour).
inline int NotReadMarkPixels(const QImage& image, const QRect& area, const QColor& face, const QRect& text) {
    const QColor mark = ui::notReadColor(face);
    const QRect r = area.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (text.contains(x, y)) continue;
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - mark.red()) + std::abs(c.green() - mark.green()) +
                    std::abs(c.blue() - mark.blue()) <=
                6)
                ++n;
        }
    return n;
}

// The dark orange of a setting without a value, however dark it is drawn on
// its face and however its strokes are smoothed: an orange hue, well saturated.
inline bool IsNotReadOrange(const QColor& c) {
    const int hue = c.hsvHue();
    return hue >= 10 && hue <= 40 && c.hsvSaturation() >= 128;
}

struct NotReadSample {
    int markPixels;      // drawn in the colour of the dashed frame
    TextColours text;    // where the control shows its text
};

// A control as it paints itself now; the box of a list the user may type into
// as the list.
inline NotReadSample SampleNotRead(QWidget* w) {
    if (auto* list = qobject_cast<QComboBox*>(w->parentWidget()); list && list->lineEdit() == w) w = list;
    const QImage image = w->grab().toImage();
    const QRect text = NotReadTextArea(w);
    return {NotReadMarkPixels(image, image.rect(), NotReadFace(w), text), SampleText(image, text)};
}

}  // namespace talvo::test
