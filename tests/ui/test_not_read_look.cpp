// A setting without a value as the eye meets it, sampled from rendered pixels:
// every kind of control drawn "not read" reads at 4.5 : 1 at least and carries
// the dashed frame; a disabled control never does, whatever it holds.
// (The old fault: grey text at 1.8 : 1 on a coloured list and 3.9 : 1 in a
// box, an empty box plain white, all of it easy to take for disabled.)
// Set TALVO_SHOT_DIR to keep each sampled picture there, named by its test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <iostream>
#include <string>
#include <vector>

#include "core/Colors.h"
#include "tests/support/Contrast.h"
#include "tests/support/NotReadLook.h"
#include "ui/DialogValues.h"
#include "ui/Geometry.h"

using namespace talvo;

namespace {

QRect inPanel(const QWidget* w, const QWidget* panel, const QRect& r) {
    return QRect(w->mapTo(panel, r.topLeft()), r.size());
}

int markPixels(const QImage& image, QWidget* w, const QWidget* panel) {
    return test::NotReadMarkPixels(image, inPanel(w, panel, w->rect()), test::NotReadFace(w),
                                   inPanel(w, panel, test::NotReadTextArea(w)));
}
QRect textArea(QWidget* w) { return test::NotReadTextArea(w); }
QColor faceOf(const QWidget* w) { return test::NotReadFace(w); }

class NotReadLook : public ::testing::Test {
protected:
    void SetUp() override {
        panel.setGeometry(0, 0, 720, 200);
        panel.setAutoFillBackground(true);
    }

    template <typename W>
    W* place(W* w, int x, int y, int width, int height = 26) {
        w->setParent(&panel);
        w->setGeometry(x, y, width, height);
        return w;
    }
    QLineEdit* box(const char* text, int x, int y, int width = 90) {
        return place(new QLineEdit(QString::fromLatin1(text)), x, y, width);
    }
    QComboBox* list(const QStringList& entries, int at, int x, int y, bool editable = false) {
        auto* l = new QComboBox;
        l->setEditable(editable);
        l->addItems(entries);
        l->setCurrentIndex(at);
        return place(l, x, y, 110);
    }
    QGroupBox* options(int x, int y) {
        auto* f = place(new QGroupBox(QStringLiteral("Mode")), x, y, 120, 70);
        auto* a = new QRadioButton(QStringLiteral("Auto"), f);
        a->setGeometry(8, 22, 100, 20);
        auto* m = new QRadioButton(QStringLiteral("Manual"), f);
        m->setGeometry(8, 44, 100, 20);
        a->setChecked(true);
        return f;
    }
    QImage shot() {
        panel.show();
        const QImage image = panel.grab().toImage();
        if (qEnvironmentVariableIsSet("TALVO_SHOT_DIR")) {
            const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            image.save(QDir(qEnvironmentVariable("TALVO_SHOT_DIR")).filePath(QString::fromLatin1(test) + ".png"));
        }
        return image;
    }

    QWidget panel;
};

TEST_F(NotReadLook, EveryKindOfControlReadsAndIsMarkedAndNoDisabledOneIs) {
    const QStringList units = {"degC", "degF"};
    struct Kind {
        const char* what;
        QWidget* control;
    };
    QComboBox* green = list({"0", "1"}, 0, 480, 10);
    ui::setListColors(green, colors::Green);
    QComboBox* red = list({"0", "1"}, 1, 480, 45);
    ui::setListColors(red, colors::Red);
    QLineEdit* unused = box("0", 600, 10, 40);
    ui::setBackColor(unused, colors::Green);
    ui::setForeColor(unused, colors::White);
    const std::vector<Kind> unread = {
        {"box with a text", box("-32000", 10, 10)},
        {"empty box", box("", 10, 45)},
        {"narrow empty box", box("", 10, 80, 40)},
        {"list with an entry", list(units, 0, 120, 10)},
        {"list without an entry", list(units, -1, 120, 45)},
        {"list typed into", list(units, 1, 120, 80, true)},
        {"green flag list", green},
        {"red flag list", red},
        {"flag box", unused},
        {"check box", place(new QCheckBox(QStringLiteral("Limit")), 250, 10, 100)},
        {"frame of options", options(250, 45)},
    };
    for (const Kind& k : unread) ui::DrawHeld(k.control, ui::Held::NotRead);
    // Disabled ones, one holding a value and one holding none.
    QLineEdit* offBox = box("-32000", 10, 130);
    QComboBox* offList = list(units, 0, 120, 130);
    auto* offCheck = place(new QCheckBox(QStringLiteral("Limit")), 250, 130, 100);
    QLineEdit* offUnread = box("-32000", 360, 130);
    for (QWidget* w : std::vector<QWidget*>{offBox, offList, offCheck, offUnread}) w->setEnabled(false);
    ui::DrawHeld(offUnread, ui::Held::NotRead);

    const QImage image = shot();
    for (const Kind& k : unread) {
        SCOPED_TRACE(k.what);
        const test::TextColours c = test::SampleText(image, inPanel(k.control, &panel, textArea(k.control)));
        std::cout << "not read, " << k.what << ": " << c.ratio << " : 1\n";
        EXPECT_GE(c.ratio, 4.5) << "text " << c.text.name().toStdString() << " on " << c.back.name().toStdString();
        EXPECT_GE(markPixels(image, k.control, &panel), 20) << "the dashed frame";
        EXPECT_GE(ui::contrastRatio(ui::notReadColor(faceOf(k.control)), faceOf(k.control)), 3.0) << "the frame reads";
        EXPECT_TRUE(ui::DrawnUnread(k.control));
    }
    for (QWidget* w : std::vector<QWidget*>{offBox, offList, offCheck, offUnread}) {
        SCOPED_TRACE(w->metaObject()->className());
        const test::TextColours c = test::SampleText(image, inPanel(w, &panel, textArea(w)));
        std::cout << "disabled " << w->metaObject()->className() << ": " << c.ratio << " : 1\n";
        EXPECT_EQ(markPixels(image, w, &panel), 0);
        EXPECT_NE(c.text, ui::notReadColor(faceOf(w)));
    }
    // A disabled control without a value looks like any disabled control.
    EXPECT_EQ(offUnread->grab().toImage(), offBox->grab().toImage());
}

// The program gives a box without a value another face (a flag turning from
// green to red): its text reads on the new face too, and with a value it
// takes the text colour the program gave it meanwhile.
TEST_F(NotReadLook, ANewFaceKeepsTheTextReadableAndTheProgramsColourForLater) {
    QLineEdit* flag = box("0", 10, 10, 40);
    ui::setBackColor(flag, colors::Green);
    ui::DrawHeld(flag, ui::Held::NotRead);
    ui::setBackColor(flag, colors::Red);
    ui::setForeColor(flag, colors::White);
    const test::TextColours c = test::SampleText(shot(), inPanel(flag, &panel, textArea(flag)));
    EXPECT_GE(c.ratio, 4.5) << "text " << c.text.name().toStdString() << " on " << c.back.name().toStdString();
    ui::DrawHeld(flag, ui::Held::Value);
    EXPECT_EQ(flag->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    EXPECT_FALSE(flag->findChild<QWidget*>("notReadMark")->isVisible());
}

}  // namespace
