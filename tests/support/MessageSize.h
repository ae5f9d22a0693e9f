#pragma once
// Whether a message fits on one screen as the platform layer shows it: the
// same box, text and icon, measured rather than shown.
#include <QLayout>
#include <QMessageBox>
#include <QSize>
#include <string>

#include "ui/Geometry.h"

namespace talvo::test {

// The size of the information box that shows `text`.
inline QSize InformationBoxSize(const std::string& text) {
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(QString::fromLatin1(text.c_str()));
    box.setStandardButtons(QMessageBox::Ok);
    if (box.layout()) box.layout()->activate();
    return box.sizeHint();
}

// One screen: no larger than the main window (12000 x 8600 twips), which the
// smallest screen the program is used on shows whole.
inline bool FitsOnOneScreen(const std::string& text) {
    const QSize s = InformationBoxSize(text);
    return s.width() <= ui::twips(12000) && s.height() <= ui::twips(8600);
}

}  // namespace talvo::test
