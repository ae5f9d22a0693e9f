// Renders every card screen of the default station after an Upload to PNG files,
// so their look can be checked by eye:
//   screens_screenshots [--as-opened] OUTPUT_DIR [STATION_FILE]
// With a station file the pictures are named by screen code and slot (GB10_1.png).
// With --as-opened each screen is taken as it opens, before its own Upload: its
// settings then hold no value and are drawn as not read.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "core/CardList.h"
#include "core/Globals.h"
#include "core/Protocol.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtServices.h"
#include "screens/skeleton/CardScreen.h"
#include "screens/skeleton/RegisterScreens.h"
#include "ui/ChildForms.h"
#include "shell/frmTalvo.h"
#include "sim/Simulator.h"

using namespace talvo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    const bool asOpened = args.removeAll("--as-opened") > 0;
    if (args.size() != 1 && args.size() != 2) {
        std::cerr << "usage: screens_screenshots [--as-opened] OUTPUT_DIR [STATION_FILE]\n";
        return 2;
    }
    const bool named = args.size() == 2;
    k6sim::Station station = k6sim::defaultStation();
    std::string error;
    if (named && !k6sim::loadStation(args[1].toLocal8Bit().toStdString(), station, error)) {
        std::cerr << args[1].toStdString() << ": " << error << "\n";
        return 2;
    }
    const QString dir = args[0];
    k6sim::Simulator sim(station);
    if (!sim.start()) return 1;
    ::setenv("TALVO_COM1", sim.devicePath().c_str(), 1);
    platform::QtPlatform platformServices;
    screens::RegisterCardScreens();

    shell::frmTalvo window;
    window.show();
    platform::setModalHandler([](QDialog& d) {
        d.findChild<QPushButton*>("CmdOK")->click();
        return d.result();
    });
    window.findChild<QAction*>("mnuConnectConnect")->trigger();
    platform::setModalHandler({});
    window.findChild<QPushButton*>("CmdUpload")->click();

    auto* list = window.findChild<QComboBox*>("cboCardNo");
    for (int slot = 1; slot <= 16; ++slot) {
        list->setCurrentIndex(slot);
        auto* s = dynamic_cast<screens::CardScreen*>(ui::childForms().screen(G().CurFormType));
        if (!s) continue;
        if (!QTest::qWaitFor([&] { return !s->busy() && !ExchangeWaiting(); }, 3000)) continue;
        if (!asOpened && s->uploadButton()->isVisible()) {
            s->uploadButton()->click();
            QTest::qWait(30);
            if (!QTest::qWaitFor([&] { return !s->busy() && !ExchangeWaiting(); }, 10000)) continue;
        }
        QTest::qWait(std::max(600, s->waitForTimer().interval() + 200));  // one live read after it
        const QString name =
            QString::fromStdString(G().CurFormType) + (named ? QString("_%1").arg(slot) : QString());
        const QString path = dir + "/" + name + ".png";
        std::cout << (window.grab().save(path) ? "" : "could not write ") << path.toStdString() << "\n";
    }
    list->setCurrentIndex(0);
    // The overview after one monitoring pass, with the rows the card screens fill.
    QTest::qWait(100);
    ReadAllCardsCycData({});
    QTest::qWait(100);
    const QString over = dir + "/Over" + (named ? QString("_monitoring") : QString()) + ".png";
    std::cout << (window.grab().save(over) ? "" : "could not write ") << over.toStdString() << "\n";
    return 0;
}
