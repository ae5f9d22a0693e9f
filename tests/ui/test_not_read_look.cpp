// A setting without a value as the eye meets it, sampled from rendered pixels:
// every kind of control drawn "not read" reads at 4.5 : 1 at least, in the one
// dark orange whatever its face, and carries the dashed frame; a control the
// user cannot change (disabled, or a box that only shows its text) never
// does, whatever it holds.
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
        panel.setGeometry(0, 0, 720, 210);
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
    // A flag list greyed: greyed like any list, whatever its colour.
    QComboBox* offFlag = list({"0", "1"}, 0, 600, 170);
    ui::setListColors(offFlag, colors::Green);
    for (QWidget* w : std::vector<QWidget*>{offBox, offList, offCheck, offUnread, offFlag}) w->setEnabled(false);
    ui::DrawHeld(offUnread, ui::Held::NotRead);
    ui::DrawHeld(offFlag, ui::Held::NotRead);
    // Boxes that only show their text, greyed by the program, with and without a value.
    QLineEdit* shownBox = box("-32000", 470, 130);
    QLineEdit* shownUnread = box("-32000", 580, 130);
    for (QLineEdit* b : {shownBox, shownUnread}) {
        b->setReadOnly(true);
        ui::setBackColor(b, colors::SysButtonFace);
    }
    ui::DrawHeld(shownUnread, ui::Held::NotRead);

    const QImage image = shot();
    for (const Kind& k : unread) {
        SCOPED_TRACE(k.what);
        const test::TextColours c = test::SampleText(image, inPanel(k.control, &panel, textArea(k.control)));
        std::cout << "not read, " << k.what << ": " << c.ratio << " : 1\n";
        EXPECT_GE(c.ratio, 4.5) << "text " << c.text.name().toStdString() << " on " << c.back.name().toStdString();
        EXPECT_TRUE(test::IsNotReadOrange(c.text)) << c.text.name().toStdString();
        EXPECT_GE(markPixels(image, k.control, &panel), 20) << "the dashed frame";
        EXPECT_GE(ui::contrastRatio(ui::notReadColor(faceOf(k.control)), faceOf(k.control)), 3.0) << "the frame reads";
        EXPECT_TRUE(ui::DrawnUnread(k.control));
    }
    for (QWidget* w : std::vector<QWidget*>{offBox, offList, offCheck, offUnread, offFlag, shownBox, shownUnread}) {
        SCOPED_TRACE(w->metaObject()->className());
        const test::TextColours c = test::SampleText(image, inPanel(w, &panel, textArea(w)));
        std::cout << "cannot be changed " << w->metaObject()->className() << ": " << c.ratio << " : 1\n";
        EXPECT_EQ(markPixels(image, w, &panel), 0);
        EXPECT_FALSE(test::IsNotReadOrange(c.text)) << c.text.name().toStdString();
        if (!w->isEnabled()) {
            EXPECT_LT(c.ratio, 3.0) << "greyed";
        }
    }
    // A control the user cannot change looks the same with a value and without:
    // its tooltip tells which.
    EXPECT_EQ(offUnread->grab().toImage(), offBox->grab().toImage());
    EXPECT_EQ(shownUnread->grab().toImage(), shownBox->grab().toImage());
    EXPECT_TRUE(offUnread->toolTip().startsWith("Not read from the card")) << offUnread->toolTip().toStdString();
    EXPECT_TRUE(shownUnread->toolTip().startsWith("Not read from the card")) << shownUnread->toolTip().toStdString();
}

// A box the program makes read-only or disabled meanwhile (an input module
// that takes no base) loses the frame and the orange, and gets both back when
// the user can change it again, without a value given to it.
TEST_F(NotReadLook, TheFrameFollowsWhetherTheUserCanChangeTheControl) {
    QLineEdit* base = box("", 10, 10);
    QLineEdit* plain = box("", 120, 10);
    ui::DrawHeld(base, ui::Held::NotRead);
    ASSERT_GE(markPixels(shot(), base, &panel), 20);
    const QString tipWhenFramed = base->toolTip();
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "disabled");
        for (QLineEdit* b : {base, plain}) {
            if (readOnly)
                b->setReadOnly(true);
            else
                b->setEnabled(false);
        }
        const QImage image = shot();
        EXPECT_EQ(markPixels(image, base, &panel), 0);
        EXPECT_EQ(base->grab().toImage(), plain->grab().toImage()) << "drawn as any such box";
        EXPECT_NE(base->toolTip(), tipWhenFramed);
        EXPECT_TRUE(base->toolTip().startsWith("Not read from the card")) << base->toolTip().toStdString();
        base->setReadOnly(false);
        base->setEnabled(true);
        plain->setReadOnly(false);
        plain->setEnabled(true);
        EXPECT_GE(markPixels(shot(), base, &panel), 20);
        EXPECT_EQ(base->toolTip(), tipWhenFramed);
        EXPECT_TRUE(ui::DrawnUnread(base));
    }
}

// The flags drawn on red and green (the Unused boxes and lists, the
// Enable/Disable lists, a list typed into): without a value their text is the
// same dark orange as on every other control, on the plain face of a box, at
// 4.5 : 1 at least, framed; with a value they show their colour and white text
// again. (The old fault: white text whether read or not, "not read" told only
// by a white dashed frame.)
TEST_F(NotReadLook, FlagsOnRedAndGreenShowTheOneNotReadLook) {
    struct Flag {
        const char* what;
        QWidget* control;  // the control DrawHeld is given
        QWidget* shown;    // the control as the user sees it
        QColor face;
    };
    std::vector<Flag> flags;
    for (const std::uint32_t colour : {colors::Green, colors::Red}) {
        const int y = colour == colors::Green ? 10 : 60;
        QLineEdit* b = box(colour == colors::Green ? "0" : "1", 10, y, 40);
        ui::setForeColor(b, colors::White);
        ui::setBackColor(b, colour);
        flags.push_back({"Unused box", b, b, ui::toQColor(colour)});
        QComboBox* l = list({"Enable", "Disable"}, colour == colors::Green ? 0 : 1, 70, y);
        ui::setListColors(l, colour);
        flags.push_back({"Enable list", l, l, ui::toQColor(colour)});
        QComboBox* typed = list({"0", "1"}, colour == colors::Green ? 0 : 1, 200, y, true);
        ui::setListColors(typed, colour);
        ui::setBackColor(typed->lineEdit(), colour);
        flags.push_back({"Unused list typed into", typed->lineEdit(), typed, ui::toQColor(colour)});
    }
    const auto textOf = [&](const QImage& image, const Flag& f) {
        return test::SampleText(image, inPanel(f.shown, &panel, textArea(f.shown)));
    };
    for (const Flag& f : flags) ui::DrawHeld(f.control, ui::Held::NotRead);
    const QImage unread = shot();
    for (const Flag& f : flags) {
        SCOPED_TRACE(std::string(f.what) + " on " + f.face.name().toStdString());
        const test::TextColours c = textOf(unread, f);
        std::cout << "not read, " << f.what << " on " << f.face.name().toStdString() << ": " << c.text.name().toStdString()
                  << " on " << c.back.name().toStdString() << ", " << c.ratio << " : 1\n";
        EXPECT_GE(c.ratio, 4.5);
        EXPECT_TRUE(test::IsNotReadOrange(c.text)) << c.text.name().toStdString();
        EXPECT_NE(c.back, f.face) << "the face that shows a value it does not hold";
        EXPECT_GE(test::NotReadMarkPixels(unread, inPanel(f.shown, &panel, f.shown->rect()), c.back,
                                          inPanel(f.shown, &panel, textArea(f.shown))),
                  20)
            << "the dashed frame";
    }
    for (const Flag& f : flags) ui::DrawHeld(f.control, ui::Held::Value);
    const QImage read = shot();
    for (const Flag& f : flags) {
        SCOPED_TRACE(std::string(f.what) + " on " + f.face.name().toStdString());
        const test::TextColours c = textOf(read, f);
        EXPECT_EQ(c.back, f.face);
        EXPECT_EQ(c.text, QColor(Qt::white));
    }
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
