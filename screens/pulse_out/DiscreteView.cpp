/*
 * Builds the screens that read a discrete card's points one by one on each cycle and show each
 * point as ON or OFF. DiscreteView owns the grid frame and runs the pass: procCycDataRead checks
 * the shown type and the slot, selects the card, writes item 01 of group 00, then calls readPoint
 * for points 1 to points_ until one ends the pass or fails. DiscreteDataView builds its boxes from
 * a DiscreteDataLayout and reads point k as item k + 9 of its group. frmJO8 to frmJO64 pass only
 * different layout values.
 */
#include "screens/pulse_out/DiscreteView.h"

#include "core/CardSelected.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/Protocol.h"
#include "core/TextHelpers.h"
#include "screens/skeleton/TextBoxes.h"
#include "ui/Geometry.h"

namespace talvo::screens {

using ui::placeTwips;

// fraDI is created here without a place; each derived constructor places and sizes it.
DiscreteView::DiscreteView(const char* designCaption, int points, QWidget* parent)
    : CardScreen(designCaption, parent), points_(points) {
    // A pure view: nothing to upload or download.
    cmdUp->hide();
    cmdDown->hide();
    headerInFrame(240, 120, 9375, 6810);
    fraDI = new QGroupBox(body());
    fraDI->setObjectName("fraDI");
}

// The caller names and places the box; this only gives it the common centred look in fraDI.
QLineEdit* DiscreteView::newPointBox() {
    QLineEdit* b = newLockedBox(fraDI);
    b->setAlignment(Qt::AlignCenter);
    ui::setBackColor(b, colors::SysMenu);
    return b;
}

// Only the exact text "1" counts as ON, so "0", an empty string or "1 " with a space all show OFF;
// repaint draws the box at once instead of on the next event loop turn.
void DiscreteView::ShowState(QLineEdit* box, const std::string& state) {
    const bool on = state == "1";
    ui::setForeColor(box, on ? colors::Red : colors::Green);
    setBoxText(box, on ? "ON" : "OFF");
    box->repaint();
}

void DiscreteView::EmptyBox(QLineEdit* box) {
    box->clear();
    box->repaint();
}

// Does nothing when the slot has no record; the type code argument is not used, and the record
// takes the type shown in txtCardType.
void DiscreteView::prepare(const std::string&) {
    if (CardRecord* rec = G().CardRecords.get(cardSlot())) {
        rec->CardType = boxText(txtCardType);
        stampVersion(*rec);
    }
}

// A card shown as NONE or UNKNOWN, or a slot outside 1 to 16, gets no exchange at all this pass.
void DiscreteView::procCycDataRead() {
    const std::string type = boxText(txtCardType);
    if (type == "NONE" || type == "UNKNOWN") return;
    const int slot = cardSlot();
    if (slot < 1 || slot > 16) return;
    // Points read from another card would pass for this one's. Its one write
    // opens the card for the reading, as monitoring's does: no confirmation.
    const CardSelected card(slot, 3, SelectFrames::Both, Confirm::NotNeeded);
    if (!card) {
        if (G().Connected) ReportLostLink();
        return;
    }
    WriteItem(3, "00", "01", "0");
    // The focus check runs before each point, so a point already being read always finishes. Next
    // goes on, EndPass stops quietly, and Failed reports a lost link only while still connected.
    for (int k = 1; k <= points_; ++k) {
        // The user went to the card list: no further exchange this pass.
        if (G().CardListFocused) return;
        switch (readPoint(k)) {
            case Point::Next: break;
            case Point::EndPass: return;
            case Point::Failed:
                if (G().Connected) ReportLostLink();
                return;
        }
    }
}

DiscreteDataView::DiscreteDataView(const DiscreteDataLayout& l, QWidget* parent)
    : DiscreteView(l.design, l.points, parent), group_(l.group), pauseMs_(l.pauseMs) {
    // The grid fills column by column: for frmJO16 (8 per column, first row 1200), point 11 gives
    // column 1 and row 2, so its box sits at x 5640, y 2160, with "Ch. 11" at x 4800. columns
    // needs an entry for every column the point count reaches.
    placeTwips(fraDI, l.frameLeft, l.frameTop, l.frameWidth, 5295);
    auto* title = newLabel(fraDI, "Data", l.dataX, l.dataY, 1200);
    title->setObjectName("lblDataTitle");
    for (int k = 1; k <= l.points; ++k) {
        QLineEdit* b = newPointBox();
        b->setObjectName(QString("txtChData%1").arg(k));
        const int column = (k - 1) / l.pointsPerColumn, row = (k - 1) % l.pointsPerColumn;
        const auto [labelX, boxX] = l.columns[static_cast<std::size_t>(column)];
        const int y = l.firstRowY + 480 * row;
        placeTwips(b, boxX, y, l.boxWidth, 345);
        if (!l.headedColumns) newLabel(fraDI, QString("Ch. %1").arg(k), labelX, y + 22, boxX - labelX - 60);
        txtChData.push_back(b);
    }
    // Headings assume 8 points per column: column c reads "8c+1 - 8c+8", for example "17 - 24"
    // over box x 2520 when c is 2.
    if (l.headedColumns) {
        for (std::size_t c = 0; c < l.columns.size(); ++c) {
            const int first = 8 * static_cast<int>(c) + 1;
            newLabel(fraDI, QString("%1 - %2").arg(first).arg(first + 7), l.columns[c].second, 840, l.boxWidth,
                     Qt::AlignHCenter);
        }
        for (int row = 1; row <= l.pointsPerColumn; ++row)
            newLabel(fraDI, QString::number(row), 120, l.firstRowY + 480 * (row - 1) + 22, 240);
    }
}

// Point k is item k + 9, so point 1 is item "10". An empty reply fails the whole pass.
DiscreteView::Point DiscreteDataView::readPoint(int k) {
    const std::string reply = ReadItem(3, group_, std::to_string(k + 9));
    if (reply.empty()) return Point::Failed;
    // A refused read is no state: the box keeps what it showed.
    if (IsRefusal(reply)) return Point::Next;
    // The box goes from its last state straight to the new one (emptied
    // first, it would blink empty every cycle); the pause keeps the card's pace.
    ShowState(txtChData[static_cast<std::size_t>(k - 1)], TextAfterColon(reply));
    PauseMs(pauseMs_);
    return Point::Next;
}

namespace {

// Label x and box x for each of the two columns of frmJO8 and frmJO16.
const std::vector<std::pair<int, int>> kTwoColumns = {{1080, 1920}, {4800, 5640}};

// Eight columns 1080 apart, starting at box x 360. The label x of 0 is never used, because headed
// layouts draw no "Ch. n" labels.
std::vector<std::pair<int, int>> headedColumns() {
    std::vector<std::pair<int, int>> c;
    for (int i = 0; i < 8; ++i) c.push_back({0, 360 + 1080 * i});
    return c;
}

}  // namespace

// Eight points as two columns of four, with rows starting lower, at y 1860.
frmJO8::frmJO8(QWidget* parent)
    : DiscreteDataView({"K6-JO8", 8, "00", 10, 600, 1200, 8175, 3600, 480, 975, kTwoColumns, 4, 1860, false}, parent) {}

frmJO16::frmJO16(QWidget* parent)
    : DiscreteDataView({"K6-JO16", 16, "00", 10, 600, 1200, 8175, 3600, 480, 975, kTwoColumns, 8, 1200, false},
                       parent) {}

// Group "01", a 5 ms pause, and four columns of eight points.
frmJO32::frmJO32(QWidget* parent)
    : DiscreteDataView({"K6-JO32", 32, "01", 5, 600, 1320, 8175, 3600, 480, 975,
                        {{120, 840}, {2160, 2880}, {4200, 4920}, {6240, 6960}}, 8, 1200, false},
                       parent) {}

// Sixty-four points in eight headed columns, with narrower boxes and a wider frame.
frmJO64::frmJO64(QWidget* parent)
    : DiscreteDataView({"K6-JO64", 64, "01", 5, 240, 1320, 8895, 4080, 240, 855, headedColumns(), 8, 1200, true},
                       parent) {}

}  // namespace talvo::screens
