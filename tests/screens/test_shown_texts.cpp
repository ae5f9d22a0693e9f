// Every text the program shows is drawn by the fonts the set-up installs, no
// character left as an empty box: the main window and its menus, every card
// screen of every station shipped, the communication card's dialogs, the HART
// and zero-offset dialogs, the COM-port dialog and the version box. Captions,
// buttons, frames, boxes, list entries, tooltips and window titles alike.
// (The old fault: the wireless dialog's network-quality entries showed a box
// where their middle dot belongs.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <set>

#include "screens/universal_in/frmXR4.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Glyphs.h"
#include "ui/SettingsDialog.h"

using namespace talvo;

namespace {

class ShownTextsTest : public test::ScreenTest {
protected:
    // Each text a widget and everything in it shows, checked in the font it
    // is drawn in; `where` names the view in a failure.
    void expectDrawn(QWidget* root, const std::string& where) {
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            QStringList texts;
            if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
            if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
            if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->text() << e->placeholderText();
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
            if (w->isWindow()) texts << w->windowTitle();
            for (const QAction* a : w->actions()) texts << a->text();
            for (const QString& t : texts) expectDrawn(t, w->font(), where, w);
            if (!w->toolTip().isEmpty()) expectDrawn(w->toolTip(), QToolTip::font(), where, w);
        }
    }
    void expectDrawn(const QString& text, const QFont& font, const std::string& where, const QWidget* w) {
        ++checked;
        const QString missing = test::NotDrawn(text, font);
        EXPECT_TRUE(missing.isEmpty()) << where << ", " << w->metaObject()->className() << " "
                                       << w->objectName().toStdString() << ": \"" << text.toStdString()
                                       << "\" has no glyph for \"" << missing.toStdString() << "\"";
    }

    // Shows what the button opens as a modal dialog, once its opening ran, and checks its texts.
    void expectDialogDrawn(QAbstractButton* button, const std::string& where) {
        if (!button || !button->isVisibleTo(button->window()) || !button->isEnabled()) return;
        bool shown = false;
        onModal([&](QDialog& d) {
            d.show();
            if (auto* settings = dynamic_cast<ui::SettingsDialog*>(&d)) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return settings->opened(); }, 20000)) << where;
            }
            expectDrawn(&d, where + " > " + d.windowTitle().toStdString());
            shown = true;
            for (const char* exit : {"cmdExit", "CmdExit"})
                if (auto* b = d.findChild<QPushButton*>(exit)) return b->click();
            d.reject();
        });
        button->click();
        waitFor([&] { return shown; }, 20000);
        platform::setModalHandler({});
        EXPECT_TRUE(shown) << where;
        messages.shown.clear();
    }

    int checked = 0;
};

TEST_F(ShownTextsTest, EveryTextOfEveryViewIsDrawnByTheInstalledFonts) {
    const std::vector<std::string> stations = test::ShippedStationFiles();
    ASSERT_FALSE(stations.empty());
    // The COM-port dialog as Connect shows it, and the version box.
    onModal([&](QDialog& d) {
        expectDrawn(&d, "COM-port dialog");
        d.findChild<QPushButton*>("CmdOK")->click();
    });
    menu("mnuConnectConnect")->trigger();
    platform::setModalHandler({});
    onModal([&](QDialog& d) { expectDrawn(&d, "version box"); });
    menu("mnuHelpVersion")->trigger();
    platform::setModalHandler({});

    std::set<std::string> views;
    for (const std::string& file : stations) {
        SCOPED_TRACE(file);
        useShippedStation(file);
        if (HasFatalFailure()) return;
        const std::string at = file;
        expectDrawn(window.get(), at + " overview");
        expectDialogDrawn(button("cmdComm"), at + " Setting");
        expectDialogDrawn(button("cmdSpecialSetting"), at + " SpecialSetting");
        for (int slot = 1; slot <= 16; ++slot) {
            if (record(slot).CardType == "NONE" || record(slot).CardType.empty()) continue;
            cardList()->setCurrentIndex(slot);
            auto* s = dynamic_cast<screens::CardScreen*>(ui::childForms().screen(G().CurFormType));
            if (s) settle(s);
            const std::string view = at + " slot " + std::to_string(slot) + " " + G().CurFormType;
            views.insert(G().CurFormType);
            expectDrawn(window.get(), view);
            if (auto* xr4 = dynamic_cast<screens::frmXR4*>(s)) expectDialogDrawn(xr4->SetHART[0], view + " HART");
            if (s) expectDialogDrawn(s->findChild<QPushButton*>("zeroDeg"), view + " zero offset");
            messages.shown.clear();
        }
    }
    EXPECT_GT(views.size(), 30u) << "screens seen";
    EXPECT_GT(checked, 0);
}

}  // namespace
