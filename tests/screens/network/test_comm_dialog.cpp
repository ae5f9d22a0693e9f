// The communication card dialogs against the simulator: "Setting" (general
// settings), and "SpecialSetting" for Ethernet, fieldbus and CC-Link IE cards.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/Globals.h"
#include "core/LineTurn.h"
#include "core/Protocol.h"
#include "core/SettingsFile.h"
#include "core/SettingsFormat.h"
#include "screens/network/frmComm.h"
#include "screens/network/frmEther.h"
#include "screens/network/frmOP.h"
#include "screens/network/frmOVRT.h"
#include "shell/SpecialSetting.h"
#include "ui/CommDialogs.h"
#include "tests/screens/network/NetworkFixture.h"
#include "ui/DialogValues.h"
#include "ui/Geometry.h"

using namespace talvo;
using talvo::network::frmComm;
using talvo::network::frmEther;
using talvo::network::frmOP;
using talvo::network::frmOVRT;
using talvo::test::comm;
using talvo::test::rec17;
using talvo::test::NetworkTest;
using talvo::test::silence;

namespace {

using Frames = std::vector<std::string>;

// True when `run` appears in `frames` as one unbroken stretch, in order. For example, {"I09",
// "D42"} matches only where D42 directly follows I09, not where other frames come between them.
bool contains(const Frames& frames, const Frames& run) {
    return std::search(frames.begin(), frames.end(), run.begin(), run.end()) != frames.end();
}

// Counts exact matches only, so "I12" does not count "I120" or "DI12".
std::size_t count(const Frames& frames, const std::string& f) { return std::count(frames.begin(), frames.end(), f); }

// The empty bands of a dialog laid out in rows, as the user sees it: between
// the rows of controls it shows (each row as tall as its tallest control),
// and below the last one, those taller than `most` pixels, as "after <the
// control above>: <pixels>". Overlapping controls are told too.
std::vector<std::string> emptyBands(QWidget& d, int most) {
    // Only the dialog's direct children are looked at, so a frame with its controls counts as one
    // block. isVisibleTo takes each child's own hidden flag and its parents' up to the dialog, so
    // this works whether or not the dialog itself is on screen.
    std::vector<QWidget*> shown;
    for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(&d)) shown.push_back(w);
    // Controls sorted by their top edge, so each one is compared with the lowest bottom edge of
    // those above it.
    std::sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    std::vector<std::string> out;
    // `bottom` is the first pixel row below everything placed so far. A gap above the first
    // control is never told, because `above` is still null then.
    int bottom = 0;
    const QWidget* above = nullptr;
    for (const QWidget* w : shown) {
        // A band is told only when it is more than `most` pixels tall. For example, with bottom
        // 100, most 20 and the next control at y 130, the text is "after <above>: 30".
        if (w->y() > bottom + most && above)
            out.push_back("after " + above->objectName().toStdString() + ": " + std::to_string(w->y() - bottom));
        // An overlap is a control that starts above the current bottom, is not in the same row as
        // `above` (its top differs), and shares some columns with it.
        if (above && w->y() < bottom && w->y() != above->y() && w->x() < above->geometry().right() &&
            above->x() < w->geometry().right())
            out.push_back(w->objectName().toStdString() + " overlaps " + above->objectName().toStdString());
        // The bottom edge moves down only for a control that reaches to or past it. A short
        // control beside a taller one in the same row then leaves the row's lower edge and its
        // name as they were.
        if (w->geometry().bottom() + 1 >= bottom) {
            bottom = w->geometry().bottom() + 1;
            above = w;
        }
    }
    // The band under the last row, measured to the dialog's own height.
    if (above && d.height() > bottom + most)
        out.push_back("below " + above->objectName().toStdString() + ": " + std::to_string(d.height() - bottom));
    return out;
}

// ---------------- frmComm ----------------

TEST_F(NetworkTest, CommDialogOpeningShowsTheCardAndRecord17) {
    // Item 00/39 of the card holds 01,80,FF, the text the switch box is expected to show.
    connectTo(comm("OW1", "2.04", "  set 00 39 01,80,FF\n"));
    // Set after the connect, so these values come from record 17 and not from the card. Param 1 is
    // shown as the time-out, 2 as the first output slot, and 18 checks ChkCJC.
    rec17().Param.setValue(1, "25");
    rec17().Param.setValue(2, "3");
    rec17().Param.setValue(18, "1");
    withDialog<frmComm>("cmdComm", [&](frmComm& d) {
        // The name and status are split from the model reply "K6-OW1:RUN" into "OW1" and "RUN".
        // The version reply "2.04" is shown with a leading "V".
        EXPECT_EQ(text(d, "txtName"), "OW1");
        EXPECT_EQ(text(d, "txtStatus_0"), "RUN");
        EXPECT_EQ(text(d, "txtStatus_1"), "RUN");
        EXPECT_EQ(text(d, "txtVersion"), "V2.04");
        EXPECT_EQ(text(d, "txtSW"), "01,80,FF");
        EXPECT_EQ(text(d, "txtTimeout"), "25");
        EXPECT_EQ(text(d, "txtOutSlot_1"), "3");
        EXPECT_TRUE(in<QCheckBox>(d, "ChkCJC")->isChecked());
        EXPECT_TRUE(shown(d, "ChkCJC"));
        EXPECT_FALSE(shown(d, "txtVersion2"));
        EXPECT_FALSE(shown(d, "txtNP1"));
        EXPECT_FALSE(shown(d, "Label6"));
        // The opening's whole traffic, in this exact order: the group 00 select, then the reads,
        // each after G00. No I09 appears, so the time-out box holds record 17's 25, not a value
        // read from the card.
        EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D0", "G00", "I04", "G00", "I03", "G00", "I04",
                                        "G00", "I40", "G00", "I39", "G00", "I04"}));
        // Activated again (a message box or file dialog closed): no second read.
        const auto before = sim.frames().size();
        // The activation is sent straight to the dialog, and the dialog is hidden and shown again,
        // the way it is when it comes back from another window.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&d, &activate);
        d.hide();
        d.show();
        // Lets queued events run, so that a read started late would show in the frame count.
        QTest::qWait(50);
        EXPECT_EQ(sim.frames().size(), before);
        click(d, "cmdExit");
    });
}

// Which rows a station's Setting dialog shows, in the order of the checks below.
struct Layout {
    const char* station;
    bool status, timeout, output, delay, upDown, version2;
};

TEST_F(NetworkTest, CommDialogOffersWhatTheNameAndVersionGive) {
    // OW2 1.00 and OWS1 1.00 have no output row, while OW2 1.01 has one, so the version counts as
    // well as the name. QFODH1 shows none of these rows, and only OVRT1 shows a second version.
    const Layout cases[] = {
        {"comm K6-OW1:RUN version K6-OW1:2.03\n", true, true, true, false, true, false},
        {"comm K6-OWS1:RUN version K6-OWS1:1.00\n", true, true, false, true, true, false},
        {"comm K6-OX1:RUN version K6-OX1:2.05\n", true, true, true, true, true, false},
        {"comm K6-OX4:RUN version K6-OX4:2.01\n", true, true, true, true, true, false},
        {"comm K6-OW2:RUN version K6-OW2:1.00\n", true, true, false, false, true, false},
        {"comm K6-OW2:RUN version K6-OW2:1.01\n", true, true, true, false, true, false},
        {"comm HM3EX:RUN version HM3EX:0.10\n", true, true, true, true, true, false},
        {"comm K6-QFODH1:RUN version K6-QFODH1:2.00\n", false, false, false, false, false, false},
        {"comm K6-OG1:RUN version K6-OG1:2.00\n", true, false, true, false, true, false},
        {"comm K6-OVRT1:RUN version K6-OVRT1:2.00\n", true, true, true, false, true, true},
    };
    for (const Layout& c : cases) {
        // A fresh main window for each case, so no layout is carried over from the card before.
        restartWindow();
        connectTo(c.station);
        withDialog<frmComm>("cmdComm", [&](frmComm& d) {
            EXPECT_EQ(shown(d, "txtStatus_0"), c.status) << c.station;
            EXPECT_EQ(shown(d, "txtTimeout"), c.timeout) << c.station;
            EXPECT_EQ(shown(d, "fraOutput"), c.output) << c.station;
            EXPECT_EQ(shown(d, "ChkCJC"), c.delay) << c.station;
            EXPECT_EQ(shown(d, "cmdUp"), c.upDown) << c.station;
            EXPECT_EQ(shown(d, "cmdDown"), c.upDown) << c.station;
            EXPECT_EQ(shown(d, "txtVersion2"), c.version2) << c.station;
            if (c.version2) {
                // The station text gives only 2.00. The second version box holds a different
                // version, V1.10.
                EXPECT_EQ(text(d, "txtVersion2"), "V1.10");
            }
            EXPECT_FALSE(text(d, "txtName").empty()) << c.station;
            EXPECT_TRUE(in<QPushButton>(d, "cmdExit")->isEnabled());
            click(d, "cmdExit");
        });
        // No model in the table gives a message box, on opening or on Exit.
        EXPECT_TRUE(messages.shown.empty()) << c.station;
    }
}

// The old fault: what a card does not have left its place empty, so the
// Setting dialog of a card without direct outputs, or of a gateway card, had
// a large empty area above its buttons. The rows it shows close up, and the
// dialog ends below its buttons; a row shown by a later Upload opens again.
TEST_F(NetworkTest, CommDialogLeavesNoEmptyBandWhereARowIsHidden) {
    // Each station hides a different set of rows (see the comment on each line), so each way of
    // closing up is tried.
    const char* const stations[] = {
        "comm K6-OW1:RUN version K6-OW1:2.03\n",       // every row but the delay switch
        "comm K6-OX1:RUN version K6-OX1:2.05\n",       // every row
        "comm K6-OW2:RUN version K6-OW2:1.00\n",       // no direct output, no delay switch
        "comm K6-QFODH1:RUN version K6-QFODH1:2.00\n", // name, version and switches only
        "comm K6-OG1:RUN version K6-OG1:2.00\n",       // no time-out
        "comm K6-OVRT1:RUN version K6-OVRT1:2.00\n",   // the second version
    };
    // The tallest band allowed, converted through ui::twips. The same converter sets the height
    // limit below.
    const int most = ui::twips(300);
    for (const char* station : stations) {
        SCOPED_TRACE(station);
        restartWindow();
        connectTo(station);
        withDialog<frmComm>("cmdComm", [&](frmComm& d) {
            EXPECT_EQ(emptyBands(d, most), std::vector<std::string>{});
            // The dialog ends below its buttons: it may be no taller than this bound.
            EXPECT_LE(d.height(), ui::twips(7500));
            // An Upload can show rows the opening hid, so the layout is checked again after one.
            click(d, "cmdUp");
            EXPECT_EQ(emptyBands(d, most), std::vector<std::string>{}) << "after an Upload";
            click(d, "cmdExit");
        });
    }
}

TEST_F(NetworkTest, EthernetDialogLeavesNoEmptyBandWhereARowIsHidden) {
    // Only the OWUB station holds item 00/77 ("x:2"), the address mode. Its dialog shows the
    // address-mode and gateway rows that the OW1 dialog hides.
    for (const std::string& station : {comm("OW1", "2.04"), comm("OWUB", "2.04", "  set 00 77 x:2\n")}) {
        SCOPED_TRACE(station);
        restartWindow();
        connectTo(station);
        withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
            EXPECT_EQ(emptyBands(d, ui::twips(300)), std::vector<std::string>{});
            click(d, "cmdExit");
        });
    }
}

// The OG1 dialog does not show the time-out box, but record 17's value is still written.
TEST_F(NetworkTest, CommDialogOfAnOG1CardWritesItsHiddenTimeout) {
    connectTo(comm("OG1", "2.00"));
    rec17().Param.setValue(1, "50");
    withDialog<frmComm>("cmdComm", [&](frmComm& d) {
        EXPECT_FALSE(shown(d, "txtTimeout"));
        sim.clearFrames();
        click(d, "cmdDown");
        // The write goes to group 0: the select (I01 DF), then item 09 with record 17's 50.
        EXPECT_TRUE(contains(sim.frames(), {"G0", "I01", "DF", "G0", "I09", "D50"}));
        click(d, "cmdExit");
    });
    // The simulator's stored value for group 00, item 9, after the Download.
    EXPECT_EQ(sim.value(0, "00", 9), "50");
}

// One that holds no value is left, and not named: the dialog does not show it.
TEST_F(NetworkTest, CommDialogOfAnOG1CardNamesNoHiddenTimeout) {
    // The card holds 77 in 00/09, and record 17 holds no time-out. Download must leave 77 on the
    // card.
    connectTo(comm("OG1", "2.00", "  set 00 09 77\n"));
    withDialog<frmComm>("cmdComm", [&](frmComm& d) {
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_FALSE(contains(sim.frames(), {"G0", "I09"}));
        // None of the messages names the hidden setting, since the dialog never shows it.
        for (const std::string& m : messages.texts()) EXPECT_EQ(m.find("Time (0.1sec)"), std::string::npos) << m;
        click(d, "cmdExit");
    });
    EXPECT_EQ(sim.value(0, "00", 9), "77");
}

// The model reply is "CNG". The version reply "K6-OW1:2.04" is all there is to find the card by.
TEST_F(NetworkTest, CommDialogTakesTheNameFromTheVersionWhenTheModelIsRefused) {
    connectTo("comm CNG version K6-OW1:2.04\n");
    withDialog<frmComm>("cmdComm", [&](frmComm& d) {
        EXPECT_EQ(text(d, "txtName"), "OW1");
        EXPECT_TRUE(shown(d, "ChkCJC")) << "the capabilities follow the name found";
        // With the name box emptied, the Upload must fill it again from the version reply, as the
        // opening did.
        ui::setText(in(d, "txtName"), "");
        click(d, "cmdUp");
        EXPECT_EQ(text(d, "txtName"), "OW1") << "Upload takes it from the version too";
        click(d, "cmdExit");
    });
    // Record 17 is marked with the model found through the version.
    EXPECT_EQ(rec17().CardType, "OW1");
    EXPECT_TRUE(messages.shown.empty());

    restartWindow();
    // A version reply without the "K6-" form gives no name at all. The opening then fails with
    // "Uploading incomplete" and drops the link.
    connectTo("comm CNG version XX-OW1:2.04\n");
    withDialog<frmComm>("cmdComm", [&](frmComm& d) {
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Uploading incomplete"});
        EXPECT_FALSE(G().Connected);
        click(d, "cmdExit");
    });
}

// The Setting and fieldbus dialogs' Uploads read the card's model: only a
// line that names a model decides which card record 17 holds settings for.
// A bare number, the select's echo or noise in its place, once or every
// time, decides nothing and forgets nothing: the record keeps its settings
// and nobody is told of another card; the Setting dialog goes on with the
// card known from the connect.
TEST_F(NetworkTest, TheCommDialogsUploadsDecideTheCardOnlyOnAModel) {
    // A dialog to try: the model its station holds, its name for the trace, and the steps that run
    // its Upload.
    struct Dialog {
        const char* station;
        const char* name;
        std::function<void(NetworkTest&)> upload;
    };
    const Dialog dialogs[] = {
        {"OW1", "the Setting dialog",
         [](NetworkTest& t) {
             t.withDialog<frmComm>("cmdComm", [&](frmComm& d) {
                 EXPECT_EQ(text(d, "txtName"), "OW1");
                 click(d, "cmdUp");
                 EXPECT_EQ(text(d, "txtName"), "OW1");
                 click(d, "cmdExit");
             });
         }},
        {"OP1", "the fieldbus dialog",
         [](NetworkTest& t) {
             t.withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
                 click(d, "cmdUp");
                 click(d, "cmdExit");
             });
         }},
    };
    // A setting that record 17 holds under "00/99". It must still be there after each Upload.
    const HeldText kept{"42", ui::Held::Value};
    // (An echo of the turn's own frames every time is no answer at all: the
    // transfer ends as on a lost card.)
    const std::pair<const char*, int> lines[] = {{"D1", 1}, {"D0", 1}, {"D00", 1}, {"DF", 1}, {"XYZ", 1}, {"XYZ", -1}};
    for (const Dialog& dialog : dialogs) {
        for (const auto& [line, times] : lines) {
            SCOPED_TRACE(std::string(dialog.name) + ": " + line + (times < 0 ? " always" : " once"));
            restartWindow();
            connectTo(comm(dialog.station, "2.04"));
            // The fake clock is put back to steadyClock at the end of each pass, so every pass
            // starts from the same clock.
            useFakeClock();
            // Settings record 17 holds for the card a dialog read before (typed, or from a file).
            rec17().CardType = dialog.station;
            rec17().Named.put("00/99", 0, kept);
            // The fault answers the group 0 model read I04 with `line` in place of the model.
            k6sim::Fault f = test::fault("I04", 0, k6sim::FaultAction::Reply, line);
            f.count = times;
            sim.addFault(f);
            dialog.upload(*this);
            EXPECT_EQ(rec17().Named.at("00/99", 0), kept) << "nothing forgotten";
            for (const std::string& m : messages.texts()) EXPECT_EQ(m.find("another card"), std::string::npos) << m;
            EXPECT_TRUE(G().Connected);
            platform::services().clock = &steadyClock;
        }
    }
}

// A settings file opened while the communication card keeps its model to
// itself cannot be held to that model then, so its record is taken. The
// dialog's opening finds the card by its version: a record written for
// another model gives it nothing, Open's message tells so, and its Download
// writes none of it; a record written for this model is shown and written.
TEST_F(NetworkTest, CommDialogOfACardThatKeepsItsModelTakesOnlyItsOwnModelsFileRecord) {
    // The settings files for both passes go in one temporary directory, which is removed when it
    // goes out of scope.
    QTemporaryDir dir;
    // OP1 is another model than the card holds, and OW1 is its own model.
    for (const std::string written : {"OP1", "OW1"}) {
        SCOPED_TRACE(written);
        restartWindow();
        connectTo("comm CNG version K6-OW1:2.04\n");
        // A one-record table: slot 17 written for `written`, with Param 1 set to 42.
        CardRecordTable file;
        file.get(17)->FileType = written;
        file.get(17)->Param.setValue(1, "42");
        const std::string path = dir.filePath(QString::fromStdString(written + ".uJx")).toStdString();
        std::ofstream(path, std::ios::binary) << FormatSettingsFile(file);
        // The file dialog's answer, taken by OpenSettingsFile.
        files.answers.push_back(path);
        ASSERT_TRUE(OpenSettingsFile());
        // Opening the file is quiet. The model check happens at the dialog's opening, once the
        // version is read.
        EXPECT_TRUE(messages.shown.empty()) << "the card's model is not known yet";
        const bool own = written == "OW1";
        withDialog<frmComm>("cmdComm", [&](frmComm& d) {
            EXPECT_EQ(messages.texts(),
                      own ? Frames{}
                          : Frames{"Settings file records written for another card give it no settings: "
                                   "communication card (written for OP1, holds OW1)."});
            // The time-out box shows the file's 42 only when the record was written for OW1.
            EXPECT_EQ(text(d, "txtTimeout"), own ? "42" : "");
            messages.shown.clear();
            sim.clearFrames();
            click(d, "cmdDown");
            // The file's value reaches the card only in the own-model pass.
            EXPECT_EQ(contains(sim.frames(), {"I09", "D42"}), own);
            click(d, "cmdExit");
        });
        EXPECT_EQ(rec17().CardType, "OW1");
        // The foreign record leaves Param 1 empty (a default HeldText). The own record leaves it
        // as a value.
        EXPECT_EQ(rec17().Param.at(1), own ? (HeldText{"42", ui::Held::Value}) : HeldText{});
        EXPECT_TRUE(G().Connected);
    }
}

// Each typed time-out with the data frame the Download sends for it. "1" and "32001" are out of
// range and give D30, while the edges 2 and 32000 are sent as they are. "5abc" gives D5 and " 7"
// gives D7.
TEST_F(NetworkTest, CommDialogDownloadSendsPlainWholeNumbersInRange) {
    connectTo(comm("OW1", "2.04"));
    const std::pair<const char*, const char*> timeouts[] = {
        {"1", "D30"}, {"32001", "D30"}, {"2", "D2"}, {"32000", "D32000"}, {"5abc", "D5"}, {" 7", "D7"}};
    withDialog<frmComm>("cmdComm", [&](frmComm& d) {
        for (const auto& [box, frame] : timeouts) {
            type(d, "txtTimeout", box);
            sim.clearFrames();
            click(d, "cmdDown");
            // framesFrom cuts the traffic at the first I09, so f[1] is the data frame written for
            // the time-out.
            const Frames f = framesFrom("I09");
            ASSERT_GE(f.size(), 2u) << box;
            EXPECT_EQ(f[1], frame) << box;
        }
        // Output slot boxes 1 to 5 go to items I10 to I14. 17 and -1 are sent as 0, the empty box
        // 3 is not sent, and 16 and 0 are sent as they stand.
        type(d, "txtOutSlot_1", "17");
        type(d, "txtOutSlot_2", "-1");
        type(d, "txtOutSlot_3", "");
        type(d, "txtOutSlot_4", "16");
        type(d, "txtOutSlot_5", "0");
        sim.clearFrames();
        click(d, "cmdDown");
        const Frames f = sim.frames();
        EXPECT_TRUE(contains(f, {"I10", "D0"}));
        EXPECT_TRUE(contains(f, {"I11", "D0"}));
        EXPECT_EQ(count(f, "I12"), 0u) << "an empty box is not sent";
        EXPECT_TRUE(contains(f, {"I13", "D16"}));
        EXPECT_TRUE(contains(f, {"I14", "D0"}));
        // The box shows the 0 that was sent in place of 17.
        EXPECT_EQ(text(d, "txtOutSlot_1"), "0");
        // No failure; each Download names the slots it left as they are (the
        // empty boxes, which this dialog never read), and the switch it never
        // read either.
        for (const auto& m : messages.shown) EXPECT_EQ(m.title, ui::kLeftAsTheyAreTitle) << m.text;
        ASSERT_FALSE(messages.shown.empty());
        // The last message lists what the Download left as it was: slot 3, whose box was emptied,
        // slots 6 to 16, which were never read, and the delay switch.
        EXPECT_EQ(messages.shown.back().text, std::string(ui::kLeftAsTheyAreText) +
                                                  "In Slot 3, 6-16\nFieldbus Activate Delay SW");
        EXPECT_EQ(count(f, "I30"), 0u) << "the switch as the program showed it is no value";
        click(d, "cmdExit");
    });
    // Record 17 holds what was last sent: " 7" as 7, slot 1 as 0, slot 5 as 16. The switch (Param
    // 18) stays empty.
    EXPECT_EQ(rec17().Param[1], "7");
    EXPECT_EQ(rec17().Param[2], "0");
    EXPECT_EQ(rec17().Param[5], "16");
    EXPECT_EQ(rec17().Param[18], "");
}

// The communication card replaced by another model while the "Setting"
// dialog is open (a new station): its Download reads the card's model first
// and writes nothing, and says so; the same model written as before.
TEST_F(NetworkTest, CommDialogWritesNothingIntoAnotherModel) {
    connectTo(comm("OW1", "2.04"));
    const k6sim::Station own = sim.station();
    k6sim::Station other = own;
    // The same station with only the model reply changed, so every other setting matches.
    other.comm.modelText = "K6-OWUB1:RUN";
    withDialog<frmComm>("cmdComm", [&](frmComm& d) {
        type(d, "txtTimeout", "42");
        sim.setStation(other);
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        // StampFrames marks each frame with "|group/item:". Only the select's items 00/01 and
        // 00/41 may appear.
        for (const std::string& f : talvo::test::StampFrames(sim.frames()))
            EXPECT_TRUE(f.find("|00/01:") != std::string::npos || f.find("|00/41:") != std::string::npos)
                << "only the select: " << f;
        // The typed 42 never reaches the other model.
        EXPECT_EQ(count(sim.frames(), "D42"), 0u);
        EXPECT_EQ(messages.texts(),
                  (Frames{"The communication card now answers as another model (K6-OWUB1:RUN), not the card these "
                          "settings were read from: nothing was written to it. Connect again to read it."}));
        // With the own model back, the same Download writes the 42.
        sim.setStation(own);
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_TRUE(contains(sim.frames(), {"I09", "D42"}));
        click(d, "cmdExit");
    });
    EXPECT_TRUE(G().Connected);
}

// The CC-Link IE models use group 50 for both writes. OW1 uses group 0 for the time-out and group
// 17 for the output slots.
TEST_F(NetworkTest, CommDialogUsesGroup50ForCcLinkIeCards) {
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"OVRT1", {"G50", "G50"}}, {"OVRT1W", {"G50", "G50"}}, {"OW1", {"G0", "G17"}}};
    for (const auto& [model, groups] : cases) {
        restartWindow();
        connectTo(comm(model, "2.04"));
        withDialog<frmComm>("cmdComm", [&](frmComm& d) {
            sim.clearFrames();
            click(d, "cmdUp");
            // The Upload selects the group (I01 DF) just before reading I09.
            EXPECT_TRUE(contains(sim.frames(), {groups.first, "I01", "DF", groups.first, "I09"})) << model;
            // The output slots are read after I01 D1 in the second group.
            EXPECT_TRUE(contains(sim.frames(), {groups.second, "I01", "D1", groups.second, "I10"})) << model;
            sim.clearFrames();
            click(d, "cmdDown");
            // Download writes the default time-out 30 and the slot value 0 that the Upload gave.
            EXPECT_TRUE(contains(sim.frames(), {groups.first, "I09", "D30"})) << model;
            EXPECT_TRUE(contains(sim.frames(), {groups.second, "I10", "D0"})) << model;
            click(d, "cmdExit");
        });
        EXPECT_TRUE(messages.shown.empty()) << model;
    }
}

// One unanswered step: the message, the disconnect, the buttons back, and no
// further read of the step that failed.
struct FailingStep {
    // The step in which the fault is met: the opening, an Upload or a Download.
    const char* what;  // "open", "up" or "down"
    const char* frame;
    const char* group;
    // The fault's skip count. "open I04" runs with 0 and with 1, so a later I04 of the opening is
    // silenced as well as the first.
    int skip;
    const char* station;
};

TEST_F(NetworkTest, CommDialogFailsOnceAtEachUnansweredStep) {
    const std::string ow1 = comm("OW1", "2.04");
    const std::string ovrt = comm("OVRT1", "2.04");
    const FailingStep steps[] = {
        {"open", "I04", "", 0, ow1.c_str()},   {"open", "I03", "", 0, ow1.c_str()},
        {"open", "I04", "", 1, ow1.c_str()},   {"open", "I40", "", 0, ow1.c_str()},
        {"open", "I40", "50", 0, ovrt.c_str()}, {"up", "I40", "", 0, ow1.c_str()},
        {"up", "I04", "", 0, ow1.c_str()},     {"up", "I03", "", 0, ow1.c_str()},
        {"up", "I09", "", 0, ow1.c_str()},     {"up", "I15", "", 0, ow1.c_str()},
        {"up", "I30", "", 0, ow1.c_str()},     {"down", "D1", "00", 0, ow1.c_str()},
        {"down", "D30", "", 0, ow1.c_str()},   {"down", "D0", "17", 3, ow1.c_str()},
        {"down", "D0", "00", 0, ow1.c_str()},
    };
    for (const FailingStep& s : steps) {
        // The case's label for failure output, built from all of its fields.
        const std::string what = std::string(s.what) + " " + s.frame + " " + s.group + " skip " + std::to_string(s.skip);
        restartWindow();
        connectTo(s.station);
        useFakeClock();
        k6sim::Fault f = silence(s.frame, 0);
        f.group = s.group;
        f.skip = s.skip;
        // An opening fault must be in place before the button is clicked. Upload and Download
        // faults are added inside the dialog.
        if (std::string(s.what) == "open") sim.addFault(f);
        withDialog<frmComm>("cmdComm", [&](frmComm& d) {
            if (std::string(s.what) == "up") {
                sim.addFault(f);
                click(d, "cmdUp");
            } else if (std::string(s.what) == "down") {
                // The Upload fills the boxes from the card, so the Download has values to write.
                click(d, "cmdUp");  // the boxes filled from the card
                sim.addFault(f);
                click(d, "cmdDown");
            }
            const char* message = std::string(s.what) == "down" ? "Downloading incomplete" : "Uploading incomplete";
            // Exactly one message: the failure is reported once, not once per remaining step.
            ASSERT_EQ(messages.texts(), std::vector<std::string>{message}) << what;
            EXPECT_EQ(messages.shown[0].title, std::string(s.what) == "down" ? "Downloading" : "Uploading");
            EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Stop);
            EXPECT_FALSE(G().Connected) << what;
            // The link is down: the transfers wait for a new connection, Exit stays.
            for (const char* b : {"cmdUp", "cmdDown"}) EXPECT_FALSE(in<QPushButton>(d, b)->isEnabled()) << what;
            EXPECT_TRUE(in<QPushButton>(d, "cmdExit")->isEnabled()) << what;
            // An activation after the failure must read nothing, since the link is down.
            const auto before = sim.frames().size();
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&d, &activate);
            QTest::qWait(30);
            EXPECT_EQ(sim.frames().size(), before) << what << ": nothing more is read";
            click(d, "cmdExit");
        });
        // Exit adds no message, so the count is still one after the dialog closes.
        EXPECT_EQ(messages.shown.size(), 1u) << what;
    }
}

TEST_F(NetworkTest, SettingIsOffForAMasterCard) {
    // A station whose model reply is MASTER.
    connectTo("comm MASTER:RUN version MASTER:1.00\n");
    EXPECT_FALSE(button("cmdComm")->isEnabled());
}

// ---------------- frmEther ----------------

TEST_F(NetworkTest, EthernetDialogLayoutsByModel) {
    // On OW1: Frame1 is shown, and the gateway and address-mode rows are hidden.
    connectTo(comm("OW1", "2.04"));
    withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
        EXPECT_TRUE(shown(d, "Frame1"));
        EXPECT_FALSE(shown(d, "txtDGate_3"));
        EXPECT_FALSE(shown(d, "txtIPsel"));
        EXPECT_EQ(text(d, "txtIP_3"), "192");
        EXPECT_EQ(text(d, "txtIP_2"), "168");
        EXPECT_EQ(text(d, "txtIP_1"), "0");
        EXPECT_EQ(text(d, "txtIP_0"), "10");
        EXPECT_EQ(text(d, "txtSNM_3"), "255");
        // The MAC address is shown in two labels of three bytes each.
        EXPECT_EQ(in<QLabel>(d, "lblMac_0")->text(), "00-80-4C");
        EXPECT_EQ(in<QLabel>(d, "lblMac_1")->text(), "12-34-56");
        EXPECT_EQ(text(d, "txtPort_1"), "502");
        EXPECT_EQ(text(d, "txtTimeout_4"), "10");
        // The opening selects group 00, reads I58, and then writes 1 to item 1 of group 00.
        EXPECT_TRUE(contains(sim.frames(), {"G00", "I1", "DF", "G00", "I58", "G00", "I1", "D1"}));
        click(d, "cmdExit");
    });
    restartWindow();
    connectTo(comm("OWUB", "2.04", "  set 00 77 x:2\n"));
    withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
        EXPECT_FALSE(shown(d, "Frame1"));
        EXPECT_TRUE(shown(d, "txtDGate_3"));
        EXPECT_TRUE(shown(d, "txtIPsel"));
        // The gateway box index runs the same way as the address boxes, box 0 holding the last
        // octet.
        EXPECT_EQ(text(d, "txtDGate_0"), "1");
        EXPECT_EQ(text(d, "txtIPsel"), "2") << "what follows the second colon";
        sim.clearFrames();
        click(d, "cmdDown");
        // Download writes in this order from I77 on: the mode, the address (I59), the gateway
        // (I78) and the mask (I60).
        EXPECT_EQ(framesFrom("I77"), (Frames{"I77", "D2", "G00", "I59", "D192.168.0.10", "G00", "I78", "D192.168.0.1",
                                             "G00", "I60", "D255.255.255.0"}));
        click(d, "cmdExit");
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NetworkTest, EthernetOctetBoxes) {
    connectTo(comm("OW1", "2.04"));
    withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
        QLineEdit* b = in(d, "txtIP_0");
        b->clear();
        // Typing four digits leaves three.
        QTest::keyClicks(b, "1234");
        EXPECT_EQ(text(d, "txtIP_0"), "123") << "a fourth digit is cut";
        EXPECT_TRUE(messages.shown.empty());
        b->clear();
        // 256 gives its message while typing, but the box keeps the text.
        QTest::keyClicks(b, "256");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Please enter 0 to 255."});
        EXPECT_EQ(text(d, "txtIP_0"), "256") << "the text stays";
        b->clear();
        QTest::keyClicks(b, "0");
        // Still one message: 0 adds none.
        EXPECT_EQ(messages.shown.size(), 1u) << "0 gives no message";
        type(d, "txtIP_0", "-1");
        EXPECT_EQ(messages.texts().back(), "Please enter number.");

        // At Download the out-of-range octet stops the run after the version read (I40). Nothing
        // has been written yet, and the link stays up.
        type(d, "txtIP_0", "256");
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Please enter 0 to 255."});
        EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G01", "I01", "D1", "G00", "I40"}))
            << "refused after the version read, before any setting is written";
        EXPECT_TRUE(G().Connected);

        type(d, "txtIP_0", "7");
        // An empty mask octet also stops the Download after I40, naming the Subnet Mask.
        type(d, "txtSNM_1", "");
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Please enter number in Subnet Mask."});
        EXPECT_EQ(sim.frames().back(), "I40");

        type(d, "txtSNM_1", "255");
        type(d, "txtTimeout_2", "");
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_TRUE(contains(sim.frames(), {"G00", "I59", "D192.168.0.7"})) << "box 3 first";
        // An empty linger box has nothing to send: the card keeps its time, and the end names it.
        EXPECT_EQ(count(sim.frames(), "I72"), 0u);
        EXPECT_TRUE(contains(sim.frames(), {"G00", "I73", "D10"}));
        // The empty linger box is the only thing the Download names as left alone.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string(ui::kLeftAsTheyAreText) + "Linger 2"});
        click(d, "cmdExit");
    });
}

// The address mode box takes only a digit its caption lists ("0:CONFIG
// 1:DHCP 2:BOOTP"): anything else stops Download before any setting is
// written, with the dialog's own message (the old fault: it was sent, with
// the addresses after it); a listed digit is written.
TEST_F(NetworkTest, EthernetAddressModeTakesOnlyTheDigitsItsCaptionLists) {
    connectTo(comm("OWUB", "2.04"));
    withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
        EXPECT_EQ(text(d, "txtIPsel"), "0");
        // Refused: digits the caption does not list, letters, a leading zero, a decimal and a
        // leading blank.
        for (const char* refused : {"5", "3", "ab", "01", "-1", "1.0", " 2"}) {
            SCOPED_TRACE(refused);
            type(d, "txtIPsel", refused);
            messages.shown.clear();
            sim.clearFrames();
            click(d, "cmdDown");
            EXPECT_EQ(messages.texts(), std::vector<std::string>{"Please enter 0 to 2 in Use IP Address."});
            EXPECT_EQ(sim.frames(),
                      (Frames{"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G01", "I01", "D1", "G00", "I40"}))
                << "refused after the version read, before any setting is written";
            // Item 00/77 on the card keeps its 0 after every refusal.
            EXPECT_EQ(sim.value(0, "00", 77), "0");
            EXPECT_TRUE(G().Connected);
        }
        // Each listed digit is written to 00/77 and stored there.
        for (const char* allowed : {"2", "1", "0"}) {
            SCOPED_TRACE(allowed);
            type(d, "txtIPsel", allowed);
            messages.shown.clear();
            sim.clearFrames();
            click(d, "cmdDown");
            EXPECT_TRUE(messages.shown.empty()) << messages.texts().at(0);
            EXPECT_TRUE(contains(sim.frames(), {"G00", "I77", std::string("D") + allowed}));
            EXPECT_EQ(sim.value(0, "00", 77), allowed);
        }
        click(d, "cmdExit");
    });
}

TEST_F(NetworkTest, EthernetAddressWithoutThreeDotsAndUnansweredSteps) {
    // An address with only one dot, "10.1".
    connectTo(comm("OW1", "2.04", "  set 00 59 10.1\n"));
    withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
        // Its parts fill boxes from the first octet down (3, then 2). Boxes 1 and 0 stay empty.
        EXPECT_EQ(text(d, "txtIP_3"), "10");
        EXPECT_EQ(text(d, "txtIP_2"), "1");
        EXPECT_EQ(text(d, "txtIP_1"), "");
        EXPECT_EQ(text(d, "txtIP_0"), "");
        click(d, "cmdExit");
    });
    restartWindow();
    connectTo(comm("OW1", "2.04"));
    useFakeClock();
    withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
        // The address write gets no answer.
        sim.addFault(silence("D192.168.0.10", 0));
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Downloading incomplete"});
        EXPECT_FALSE(G().Connected);
        // The mask, written after the address, is never sent.
        EXPECT_EQ(count(sim.frames(), "I60"), 0u) << "nothing after the unanswered write";
        click(d, "cmdExit");
    });
}

// ---------------- frmOP ----------------

const char* const kOp = "comm K6-OP1:RUN version K6-OP1:1.00\n"
                        "  set 17 1001 0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7\n"
                        "  set 17 1002 0,1\n"
                        "  set 17 1003 8,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                        "  set 17 1006 3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3\n";

TEST_F(NetworkTest, FieldbusDialogStartsFromRecord17) {
    // kOp gives cards 1, 2, 3 and 6 scale lists in items 17/1001 to 17/1006. The list for card 2
    // has two entries.
    connectTo(kOp);
    // Record 17's values, set before opening, are the ones the dialog shows.
    rec17().Param.setValue(2, "7");
    rec17().ChOption.setValue(1, "NAME1");
    rec17().Param.setValue(17, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    rec17().Param.setValue(33, "N2");
    // The card selected last is an I/O card's slot; the opening write must
    // still reach the communication card.
    ASSERT_FALSE(WriteItem(3, "00", "41", "2").empty());
    sim.clearFrames();
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        // The opening still selects group 00 first, sets item 0 of group 17 to 1, and then reads
        // I55.
        EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G17", "I0", "D1", "G00", "I55"}));
        EXPECT_EQ(sim.value(0, "17", 0), "1");
        EXPECT_EQ(text(d, "txtTimeout"), "7");
        EXPECT_EQ(text(d, "txtCardList_1"), "NAME1");
        // Param 17 "1,1,…" shows index 1 of the scale names, "10", on card 1's channels.
        EXPECT_EQ(in<QComboBox>(d, "cbScl_0")->currentText(), "10");
        // Record 17 holds no list for card 2, so its first channel (cbScl_16) picks nothing.
        EXPECT_EQ(in<QComboBox>(d, "cbScl_16")->currentIndex(), -1) << "no list yet";
        EXPECT_EQ(text(d, "txtN2ADR_0"), "N2");
        // The SpecialSetting button stays disabled for as long as the dialog is up, and is enabled
        // again once it closes.
        EXPECT_FALSE(button("cmdSpecialSetting")->isEnabled()) << "no second opening while this one is up";
        click(d, "cmdExit");
    });
    EXPECT_TRUE(button("cmdSpecialSetting")->isEnabled());
}

TEST_F(NetworkTest, FieldbusDialogPagesAndRoundTripsTheScaleLists) {
    connectTo(kOp);
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        click(d, "cmdUp");
        // The scale names by index: 0 is "1", 1 is "10", up to 7 as "0.0001".
        const char* const texts[] = {"1", "10", "100", "1000", "0.1", "0.01", "0.001", "0.0001"};
        // Card 1's list 0..7, twice, shows these names across channels 0 to 15.
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ(in<QComboBox>(d, QString("cbScl_%1").arg(c))->currentText(), texts[c % 8]) << c;
        EXPECT_EQ(in<QComboBox>(d, "cbScl_16")->currentIndex(), -1) << "card 2's list has two entries";
        // Card 3's list starts with 8, which has no name, so its first combo picks nothing. Its
        // second entry, 0, picks index 0.
        EXPECT_EQ(in<QComboBox>(d, "cbScl_32")->currentIndex(), -1) << "8 is no scale";
        EXPECT_EQ(in<QComboBox>(d, "cbScl_33")->currentIndex(), 0);
        EXPECT_EQ(text(d, "txtCardList_16"), "IO16");
        EXPECT_EQ(rec17().Param[17], "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7");
        EXPECT_EQ(rec17().ChOption[16], "IO16");
        EXPECT_EQ(rec17().CardType, "OP1");
        EXPECT_EQ(rec17().Version, "V1.00");

        // Page 2 shows I/O cards 5 to 8, four to a page. Combo 16 is then card 6's first channel,
        // whose list is all 3s ("1000").
        in<QRadioButton>(d, "OptScl2")->click();
        EXPECT_EQ(in<QLabel>(d, "lblSclCard_0")->text(), "I/O 5");
        EXPECT_EQ(in<QLabel>(d, "lblSclCard_3")->text(), "I/O 8");
        EXPECT_EQ(in<QComboBox>(d, "cbScl_16")->currentText(), "1000") << "card 6";
        // The address box at index 1 on page 2 is card 6's, so it shows N06.
        EXPECT_EQ(text(d, "txtN2ADR_1"), "N06");
        EXPECT_EQ(d.sclList(6), "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3") << "its trailing \";\" dropped";
        in<QRadioButton>(d, "OptScl3")->click();
        // On page 3, index 2 means card 9 + 2, card 11.
        type(d, "txtN2ADR_2", "X11");  // card 11 only
        // The entry is card 11's setting: another page shows its own cards',
        // and coming back shows the entry again.
        in<QRadioButton>(d, "OptScl1")->click();
        // Page 1 at index 2 is card 3, with its own N03.
        EXPECT_EQ(text(d, "txtN2ADR_2"), "N03");
        in<QRadioButton>(d, "OptScl3")->click();
        EXPECT_EQ(text(d, "txtN2ADR_2"), "X11");

        sim.clearFrames();
        click(d, "cmdDown");
        const Frames f = sim.frames();
        // Card 1's list is written to 17/44 as "0:" with the list and a closing ";".
        EXPECT_TRUE(contains(f, {"G17", "I44", "D0:0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7;"}));
        // No list prefixed "1:" is sent, since card 2's list was not whole.
        EXPECT_EQ(std::count_if(f.begin(), f.end(), [](const std::string& s) { return s.rfind("D1:", 0) == 0; }), 0)
            << "card 2's damaged list is not sent";
        // Card 11's entry X11 goes to 17/55. Card 10's unchanged N10 goes to 17/54.
        EXPECT_TRUE(contains(f, {"G17", "I55", "DX11"}));
        EXPECT_TRUE(contains(f, {"G17", "I54", "DN10"}));
        click(d, "cmdExit");
    });
    EXPECT_EQ(sim.value(0, "17", 55), "X11");
    EXPECT_EQ(rec17().Param[43], "X11");
    // Card 2's list stays in the record as uploaded.
    EXPECT_EQ(rec17().Param[18], "0,1") << "not written: kept as uploaded";
}

// A read the card leaves unanswered ends the Upload with its message and the
// link down; the box and record 17 keep what they held.
TEST_F(NetworkTest, FieldbusDialogEndsTheUploadAtAnUnansweredRead) {
    connectTo(kOp);
    // The value the card-list box should keep when the read fails.
    rec17().ChOption.setValue(1, "OLD");
    useFakeClock();
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        // The silenced read is item 26 of group 17. Item 27 would follow it.
        k6sim::Fault f = silence("I26", 0);
        f.group = "17";
        sim.addFault(f);
        click(d, "cmdUp");
        EXPECT_EQ(text(d, "txtCardList_1"), "OLD");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Uploading incomplete"});
        EXPECT_EQ(messages.shown.at(0).title, "Uploading");
        EXPECT_FALSE(G().Connected);
        EXPECT_EQ(count(sim.frames(), "I27"), 0u) << "nothing read after it";
        // With the link down, Download is disabled.
        EXPECT_FALSE(in<QPushButton>(d, "cmdDown")->isEnabled());
        click(d, "cmdExit");
    });
    EXPECT_EQ(rec17().ChOption[1], "OLD");
}

// The fieldbus card replaced by another model with no Connect since (another
// station on the line, say): the dialog's opening, its Upload and its Read
// Card read the card's model before their first data frame (the opening flag
// of group 17, and the scale lists, which the Upload reads by writing each I/O
// card's index into item 17/43: to any other model a write), and send it
// nothing more; the user is told which model answers, the link stays. The own
// card back, each runs as before.
TEST_F(NetworkTest, FieldbusDialogWritesNoDataFrameIntoAnotherModel) {
    connectTo(kOp);
    const k6sim::Station own = sim.station();
    k6sim::Station other = own;
    // Only the model reply changes, so the comparison at 1065 shows whether anything was written.
    other.comm.modelText = "K6-OP2:RUN";
    const Frames told{"The communication card now answers as another model (K6-OP2:RUN), not the card these "
                      "settings were read from: nothing was written to it. Connect again to read it."};
    // Only the select's own frames (group 00 items 01 and 41) reached the card.
    const auto nothingWritten = [&] {
        for (const std::string& f : talvo::test::StampFrames(sim.frames()))
            EXPECT_TRUE(f.find("|00/01:") != std::string::npos || f.find("|00/41:") != std::string::npos)
                << "only the select: " << f;
        EXPECT_TRUE(sim.station().comm == other.comm) << "the other model keeps what it holds";
        EXPECT_EQ(messages.texts(), told);
        EXPECT_TRUE(G().Connected);
    };
    // What the dialog shows, box by box and list by list.
    const auto shownIn = [](QWidget& d) {
        std::vector<std::string> out;
        for (const QLineEdit* b : d.findChildren<QLineEdit*>()) out.push_back(ui::text(b));
        for (const QComboBox* l : d.findChildren<QComboBox*>()) out.push_back(l->currentText().toStdString());
        return out;
    };

    // The opening.
    sim.setStation(other);
    messages.shown.clear();
    sim.clearFrames();
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        nothingWritten();
        click(d, "cmdExit");
    });
    sim.setStation(own);
    messages.shown.clear();
    sim.clearFrames();
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        // With the own card back, the opening runs as in FieldbusDialogStartsFromRecord17.
        EXPECT_EQ(sim.frames(),
                  (Frames{"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G17", "I0", "D1", "G00", "I55"}));
        EXPECT_TRUE(messages.shown.empty());
        click(d, "cmdExit");
    });

    // The Upload, and Read Card, which asks the card to read its I/O cards
    // and then uploads.
    for (const char* command : {"cmdUp", "cmdReadCard"}) {
        SCOPED_TRACE(command);
        withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
            sim.clearFrames();
            click(d, command);
            ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            const Frames before = sim.frames();
            // Writing "0;" to 17/43 is how the Upload reads the scale lists.
            EXPECT_TRUE(contains(before, {"G17", "I43", "D0;"})) << "the scale lists are read";
            const std::vector<std::string> shown = shownIn(d);

            // With the other model, the same command sends only the select.
            sim.setStation(other);
            sim.clearFrames();
            click(d, command);
            nothingWritten();

            sim.setStation(own);
            messages.shown.clear();
            sim.clearFrames();
            click(d, command);
            EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
            // With the own card back, the command repeats its first run frame for frame, and the
            // display is unchanged.
            EXPECT_EQ(sim.frames(), before) << "as before the other model came";
            EXPECT_EQ(shownIn(d), shown);
            click(d, "cmdExit");
        });
    }
}

TEST_F(NetworkTest, FieldbusDialogAsksForAnEmptyPowerOnDelay) {
    connectTo(kOp);
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        click(d, "cmdUp");
        // An empty power-on delay box stops the Download after the version read (I40). Download
        // stays enabled for another try.
        type(d, "txtTimeout", "");
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Please enter Timeout Val."});
        EXPECT_EQ(sim.frames().back(), "I40");
        EXPECT_TRUE(in<QPushButton>(d, "cmdDown")->isEnabled());
        click(d, "cmdExit");
    });
}

// ---------------- frmOVRT ----------------

TEST_F(NetworkTest, CcLinkIeDialogShowsTheCardAndTheRecordsValues) {
    connectTo(comm("OVRT1W", "1.00"));
    // The record's network number 12 is shown in place of what the card holds.
    rec17().Param.setValue(20, "12");
    withDialog<frmOVRT>("cmdSpecialSetting", [&](frmOVRT& d) {
        EXPECT_EQ(text(d, "txbNetWorkNo"), "12") << "the record's value takes precedence";
        EXPECT_EQ(text(d, "txbStationID"), "5");
        EXPECT_EQ(text(d, "txbMACAdd"), "00-80-4C-12-34-56");
        EXPECT_EQ(text(d, "txbLinkStatus"), "Data link");
        // The old fault: drawn as disabled text, at about 1.7 : 1.
        for (const char* b : {"txbStationID", "txbMACAdd", "txbLinkStatus"}) expectDisplayOnly(in(d, b));
        EXPECT_EQ(text(d, "txbRedundant"), "0");
        // On OVRT1W the redundancy delay box is editable.
        EXPECT_TRUE(in(d, "txbRedundant")->isEnabled());
        EXPECT_FALSE(button("cmdSpecialSetting")->isEnabled());
        click(d, "cmdExit");
    });
    EXPECT_TRUE(button("cmdSpecialSetting")->isEnabled()) << "given back when the dialog closes";
}

TEST_F(NetworkTest, CcLinkIeChecksBothValuesBeforeWritingEither) {
    struct Case {
        const char* net;
        const char* delay;
        const char* message;  // "" none
    };
    // An emptied box (or one of blanks) holds no value: it is left as it is
    // on the card and named, the other one written.
    const Case cases[] = {
        {"239", "5000", ""},
        {"1", "0", ""},
        {"240", "0", "Please enter number 1 - 239"},
        {"0", "0", "Please enter number 1 - 239"},
        {"", "0", "Not written, left as they are on the card (no value to write):\nNetWork No."},
        {" ", "0", "Not written, left as they are on the card (no value to write):\nNetWork No."},
        {"12", "5001", "Please enter number 0 - 5000"},
    };
    connectTo(comm("OVRT1W", "1.00"));
    withDialog<frmOVRT>("cmdSpecialSetting", [&](frmOVRT& d) {
        for (const Case& c : cases) {
            type(d, "txbNetWorkNo", c.net);
            type(d, "txbRedundant", c.delay);
            messages.shown.clear();
            sim.clearFrames();
            click(d, "cmdDown");
            const Frames f = sim.frames();
            // An empty or blank network number is named as left alone, and only the delay (I97) is
            // written.
            if (!*c.net || *c.net == ' ') {
                EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.net << " " << c.delay;
                EXPECT_EQ(count(f, "I88"), 0u) << "[" << c.net << "]";
                EXPECT_TRUE(contains(f, {"G50", "I97", std::string("D") + c.delay}));
            } else if (*c.message) {
                // The box with the focus is checked before anything is sent;
                // the other one after the select writes, before any setting.
                EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.net << " " << c.delay;
                // Any value out of range stops both writes.
                EXPECT_EQ(count(f, "I88") + count(f, "I97"), 0u) << c.net << " " << c.delay;
            } else {
                EXPECT_TRUE(messages.shown.empty()) << c.net;
                // Both in range: I88 then I97, each in group 50.
                EXPECT_TRUE(contains(f, {"G50", "I88", std::string("D") + c.net, "G50", "I97", std::string("D") + c.delay}));
            }
            EXPECT_TRUE(in<QPushButton>(d, "cmdDown")->isEnabled());
        }
        click(d, "cmdExit");
    });
    // Record 17 keeps what the user typed, the check refusing it at each
    // Download.
    EXPECT_EQ(rec17().Param[20], "12");
    EXPECT_EQ(rec17().Param[21], "5001");
}

// Record 17 keeps what the user typed, as the user's values for the next
// Download.
TEST_F(NetworkTest, CcLinkIeWriteTheCardDoesNotAnswerFailsTheDownloadAndKeepsTheUsersEntries) {
    struct Case {
        const char* what;
        const char* silentFrame;  // in group "50" of the communication card
    };
    const Case cases[] = {{"network No.", "D12"}, {"switching delay", "D250"}};
    // `times` copies of one write in group 50, for building the expected traffic.
    const auto writes = [](const std::string& item, const std::string& data, int times) {
        Frames f;
        for (int i = 0; i < times; ++i) f.insert(f.end(), {"G50", "I" + item, "D" + data});
        return f;
    };
    useFakeClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connectTo(comm("OVRT1W", "1.00"));
        rec17().Param.setValue(20, "7");
        rec17().Param.setValue(21, "100");
        withDialog<frmOVRT>("cmdSpecialSetting", [&](frmOVRT& d) {
            type(d, "txbNetWorkNo", "12");
            type(d, "txbRedundant", "250");
            k6sim::Fault f = silence(c.silentFrame, 0);
            f.group = "50";
            sim.addFault(f);
            sim.clearFrames();
            click(d, "cmdDown");
            // Wait until the retries of the silent write have ended.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !d.busy(); }, 20000));
            sim.clearFaults();
            // Eleven attempts at the write that gets no answer, and nothing after it.
            Frames expected = {"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G50", "I01", "DF"};
            // With the network number silent, its write is sent 11 times. Otherwise it is sent
            // once, and the delay write is sent 11 times.
            const Frames net = writes("88", "12", std::string(c.silentFrame) == "D12" ? 11 : 1);
            expected.insert(expected.end(), net.begin(), net.end());
            if (std::string(c.silentFrame) == "D250") {
                const Frames delay = writes("97", "250", 11);
                expected.insert(expected.end(), delay.begin(), delay.end());
            }
            EXPECT_EQ(sim.frames(), expected);
            ASSERT_EQ(messages.texts(), std::vector<std::string>{"Downloading incomplete"});
            EXPECT_EQ(messages.shown[0].title, "Downloading");
            EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Stop);
            EXPECT_FALSE(G().Connected);
            EXPECT_FALSE(in<QPushButton>(d, "cmdDown")->isEnabled());
            EXPECT_TRUE(in<QPushButton>(d, "cmdExit")->isEnabled());
            click(d, "cmdExit");
        });
        // Both entries stay in the record as values, for the next Download.
        EXPECT_EQ(rec17().Param.at(20), (HeldText{"12", Held::Value}));
        EXPECT_EQ(rec17().Param.at(21), (HeldText{"250", Held::Value}));
    }
}

TEST_F(NetworkTest, CcLinkIeWithoutRedundancyNeitherChecksNorWritesTheDelay) {
    connectTo(comm("OVRT1", "1.00"));
    withDialog<frmOVRT>("cmdSpecialSetting", [&](frmOVRT& d) {
        // On OVRT1 the delay box is disabled.
        EXPECT_FALSE(in(d, "txbRedundant")->isEnabled());
        // 9999 would be out of range, but it is neither checked nor written.
        type(d, "txbRedundant", "9999");
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty());
        // The network number is still written as it stands.
        EXPECT_TRUE(contains(sim.frames(), {"G50", "I88", "D1"}));
        EXPECT_EQ(count(sim.frames(), "I97"), 0u);
        click(d, "cmdExit");
    });
}

TEST_F(NetworkTest, CcLinkIeLostFocusChecksAndExit) {
    connectTo(comm("OVRT1W", "1.00"));
    withDialog<frmOVRT>("cmdSpecialSetting", [&](frmOVRT& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QLineEdit* net = in(d, "txbNetWorkNo");
        net->setFocus(Qt::TabFocusReason);
        net->clear();
        // Letters are dropped as they are typed: "3a00" leaves "300".
        QTest::keyClicks(net, "3a00");
        EXPECT_EQ(text(d, "txbNetWorkNo"), "300") << "digits only";
        in(d, "txbRedundant")->setFocus(Qt::TabFocusReason);
        QTest::qWait(50);
        // Moving to the delay box checks 300 and refuses it.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Please enter number 1 - 239"});
        // Focus goes back to the refused box.
        EXPECT_EQ(QApplication::focusWidget(), net);
        // Leaving it for Exit: no check.
        messages.shown.clear();
        // Moving to Exit gives no check.
        in<QPushButton>(d, "cmdExit")->setFocus(Qt::TabFocusReason);
        QTest::qWait(50);
        EXPECT_TRUE(messages.shown.empty());
        click(d, "cmdExit");
    });
    EXPECT_TRUE(messages.shown.empty());
}

// ---------------- the stations that ship ----------------

std::string stationFile(const std::string& name) {
    // The shipped station files are read from the K6SIM_STATIONS_DIR directory, as a whole, in
    // binary.
    std::ifstream in(std::string(K6SIM_STATIONS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each station file of a communication card model: "Setting" reads the card,
// and "SpecialSetting" opens the model's own dialog, which reads it too.
TEST_F(NetworkTest, StationFilesOpenTheirCardsDialogs) {
    struct Case {
        const char* file;
        const char* name;  // frmComm's txtName
        // The steps run after the Setting dialog, for the model's own dialog.
        std::function<void(NetworkTest&)> special;
    };
    const Case cases[] = {
        {"ethernet_owub.k6", "OWUB",
         [](NetworkTest& t) {
             t.withDialog<frmEther>("cmdSpecialSetting", [&](frmEther& d) {
                 EXPECT_TRUE(shown(d, "txtIPsel"));
                 EXPECT_EQ(text(d, "txtIPsel"), "1");
                 EXPECT_EQ(text(d, "txtDGate_3"), "192");
                 EXPECT_EQ(text(d, "txtIP_0"), "10");
                 click(d, "cmdExit");
             });
         }},
        {"fieldbus_op1.k6", "OP1",
         [](NetworkTest& t) {
             t.withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
                 click(d, "cmdUp");
                 EXPECT_EQ(text(d, "txtCardList_1"), "IO01");
                 EXPECT_EQ(in<QComboBox>(d, "cbScl_1")->currentText(), "10");
                 EXPECT_EQ(in<QComboBox>(d, "cbScl_16")->currentText(), "0.1");
                 EXPECT_EQ(text(d, "txtTimeout"), "10");
                 click(d, "cmdExit");
             });
         }},
        {"cclink_ovrt1.k6", "OVRT1",
         [](NetworkTest& t) {
             t.withDialog<frmOVRT>("cmdSpecialSetting", [&](frmOVRT& d) {
                 EXPECT_EQ(text(d, "txbStationID"), "7");
                 EXPECT_EQ(text(d, "txbMACAdd"), "00-80-4C-12-34-56");
                 EXPECT_FALSE(in(d, "txbRedundant")->isEnabled());
                 click(d, "cmdExit");
             });
         }},
        {"cclink_ovrt1w.k6", "OVRT1W",
         [](NetworkTest& t) {
             t.withDialog<frmOVRT>("cmdSpecialSetting", [&](frmOVRT& d) {
                 EXPECT_EQ(text(d, "txbRedundant"), "200");
                 EXPECT_TRUE(in(d, "txbRedundant")->isEnabled());
                 EXPECT_EQ(text(d, "txbLinkStatus"), "Data link");
                 click(d, "cmdExit");
             });
         }},
        {"comm_cng.k6", "OW1",
         [](NetworkTest& t) {
             // The CNG station's card gets no SpecialSetting button.
             EXPECT_FALSE(t.button("cmdSpecialSetting")->isVisibleTo(t.window.get())) << "no dialog of its own";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        restartWindow();
        connectTo(stationFile(c.file));
        // Each station's Setting dialog names its model and status, and uploads without any
        // message.
        withDialog<frmComm>("cmdComm", [&](frmComm& d) {
            EXPECT_EQ(text(d, "txtName"), c.name);
            EXPECT_EQ(text(d, "txtStatus_0"), "RUN");
            click(d, "cmdUp");
            click(d, "cmdExit");
        });
        c.special(*this);
        EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
        EXPECT_TRUE(G().Connected);
    }
}

}  // namespace

namespace {

TEST(SpecialSetting, PicksTheDialogByModel) {
    using ui::CommDialog;
    // `any` is whether a dedicated dialog exists. `kind` is the one it picks.
    struct Case {
        const char* model;
        bool master;
        bool any;
        CommDialog kind;
    };
    // Models are matched with or without the ":RUN" status. OXF1F and OXF2 get different dialogs.
    // A master card, OWHD, ZZ9 and an empty model get none.
    const Case cases[] = {
        {"K6-OW1:RUN", false, true, CommDialog::Ether},  {"K6-OWUB:RUN", false, true, CommDialog::Ether},
        {"K6-QA1", false, true, CommDialog::Ether},      {"HM3EX:RUN", false, true, CommDialog::Ether},
        {"K6-OWHD:RUN", false, false, CommDialog::Comm}, {"K6-OW1:RUN", true, false, CommDialog::Comm},
        {"K6-OP1:RUN", false, true, CommDialog::OP},     {"K6-OP2", false, true, CommDialog::OP},
        {"K6-OXF1F", false, true, CommDialog::OXF1F},    {"K6-OXF2", false, true, CommDialog::OXF},
        {"K6-OG1", false, true, CommDialog::OG},         {"K6-OVRT1W", false, true, CommDialog::OVRT},
        {"K6-QFODH1", false, true, CommDialog::QFODH},   {"K6-ZZ9", false, false, CommDialog::Comm},
        {"", false, false, CommDialog::Comm},            {"K6-OP1", true, false, CommDialog::Comm},
    };
    for (const Case& c : cases) {
        // kind starts at Comm, so the cases without a dialog expect it to stay Comm.
        CommDialog kind = CommDialog::Comm;
        EXPECT_EQ(shell::SpecialDialogOf(c.model, c.master, kind), c.any) << c.model;
        EXPECT_EQ(kind, c.kind) << c.model;
    }
}

}  // namespace

TEST_F(NetworkTest, SpecialSettingWithoutADialogYetOpensNothingAndStaysUsable) {
    // The OG dialog is registered with an empty entry.
    ui::RegisterCommDialog(ui::CommDialog::OG, {});
    connectTo("comm K6-OG1:RUN version K6-OG1:1.00\n");
    bool shownAny = false;
    // Records whether any dialog reaches the modal handler.
    onModal([&](QDialog&) { shownAny = true; });
    button("cmdSpecialSetting")->click();
    platform::setModalHandler({});
    EXPECT_FALSE(shownAny);
    // The button stays enabled after opening nothing.
    EXPECT_TRUE(button("cmdSpecialSetting")->isEnabled());
    // connectTo cleared the frames, so any frame here would come from the click.
    EXPECT_TRUE(sim.frames().empty());
}
