/*
 * Builds the in/out views, where each channel has one box per state in its reply. InOutView places
 * the frame at a fixed spot. placeColumn fills a per-kind vector of boxes indexed by channel - 1.
 * frmIK16, frmJOV16 and frmUJ8 each lay out their columns and override readPoint: they read item k
 * + 9 of group "00" and split the reply into that channel's boxes. frmJOV16 and frmUJ8 also hand
 * their overview row calls to the DiscreteRows helpers.
 */
#include "screens/pulse_out/InOutViews.h"

#include "core/Protocol.h"
#include "core/TextHelpers.h"
#include "screens/skeleton/TextBoxes.h"
#include "screens/pulse_out/DiscreteRows.h"
#include "ui/Geometry.h"

namespace talvo::screens {

using ui::placeTwips;

namespace {

// Positions in twips: each row starts 480 below the one above it, beginning at 960, and column
// headings sit at 600.
constexpr int kFirstRowY = 960, kRowPitch = 480, kBoxWidth = 975, kHeadingY = 600;

std::string firstChar(const std::string& v) { return v.substr(0, 1); }
// The empty check is needed because size() - 1 would wrap on an empty string; firstChar needs
// none, since substr(0, 1) of "" is "".
std::string lastChar(const std::string& v) { return v.empty() ? v : v.substr(v.size() - 1); }

}  // namespace

InOutView::InOutView(const char* designCaption, int channels, QWidget* parent)
    : DiscreteView(designCaption, channels, parent) {
    placeTwips(fraDI, 600, 1200, 8175, 5295);
}

// Each call resizes the vector to points(); resize keeps existing entries, so a second call for
// channels 9 to 16 keeps 1 to 8. Rows restart at kFirstRowY on every call, so channel 9 lines up
// with channel 1. A negative labelX draws no "Ch. n" label. last must not exceed points().
void InOutView::placeColumn(std::vector<QLineEdit*>& boxes, const char* name, int first, int last, int boxX,
                            int labelX) {
    boxes.resize(static_cast<std::size_t>(points()));
    for (int ch = first; ch <= last; ++ch) {
        QLineEdit* b = newPointBox();
        b->setObjectName(QString("%1%2").arg(name).arg(ch));
        const int y = kFirstRowY + kRowPitch * (ch - first);
        placeTwips(b, boxX, y, kBoxWidth, 345);
        boxes[static_cast<std::size_t>(ch - 1)] = b;
        if (labelX >= 0) newLabel(fraDI, QString("Ch. %1").arg(ch), labelX, y + 22, boxX - labelX - 60);
    }
}

void InOutView::heading(const char* text, int x) { newLabel(fraDI, text, x, kHeadingY, 900); }

// --- IK16 ---

frmIK16::frmIK16(QWidget* parent) : InOutView("K6-IK16", 16, parent) {
    // Two halves of eight channels; only the DI columns carry channel labels, with each DO column
    // just right of its DI column.
    placeColumn(txtDICh, "txtDICh", 1, 8, 1620, 780);
    placeColumn(txtDOCh, "txtDOCh", 1, 8, 2640);
    placeColumn(txtDICh, "txtDICh", 9, 16, 5340, 4500);
    placeColumn(txtDOCh, "txtDOCh", 9, 16, 6360);
    heading("DI", 1860);
    heading("DO", 2880);
    heading("DI", 5640);
    heading("DO", 6660);
}

// The first character is DI and the last is DO: a value of "10" shows DI ON and DO OFF. A refusal
// empties both boxes but the pass goes on.
DiscreteView::Point frmIK16::readPoint(int k) {
    QLineEdit* di = txtDICh[static_cast<std::size_t>(k - 1)];
    QLineEdit* out = txtDOCh[static_cast<std::size_t>(k - 1)];
    // The boxes keep their states while the channel is read; a channel that
    // gives none shows empty boxes.
    const std::string reply = ReadItem(3, "00", std::to_string(k + 9));
    if (reply.empty() || IsRefusal(reply)) {
        EmptyBox(di);
        EmptyBox(out);
        return reply.empty() ? Point::Failed : Point::Next;
    }
    const std::string v = TextAfterColon(reply);
    ShowState(di, firstChar(v));
    ShowState(out, lastChar(v));
    return Point::Next;
}

// --- JOV16 ---

frmJOV16::frmJOV16(QWidget* parent) : InOutView("K6-JOV16", 8, parent) {
    // Eight channels, each with three boxes in three columns.
    placeColumn(txtDICh, "txtDICh", 1, 8, 2940, 2100);
    placeColumn(txtDOCh, "txtDOCh", 1, 8, 4140);
    placeColumn(txtDOStatusCh, "txtDOStatusCh", 1, 8, 5340);
    heading("DI", 3180);
    heading("DO", 4380);
    heading("DO Status", 5280);
}

// A value of "1,0,1" shows DI ON, DO OFF and DO Status ON; an empty reply fails the pass.
DiscreteView::Point frmJOV16::readPoint(int k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // The boxes keep their states while the channel is read; a channel that
    // gives none shows empty boxes.
    const std::string reply = ReadItem(3, "00", std::to_string(k + 9));
    const std::vector<std::string> parts = SplitAtCommas(TextAfterColon(reply));
    // Anything but three states (a refusal too) ends the pass.
    if (reply.empty() || IsRefusal(reply) || parts.size() != 3) {
        for (QLineEdit* b : {txtDICh[i], txtDOCh[i], txtDOStatusCh[i]}) EmptyBox(b);
        return reply.empty() ? Point::Failed : Point::EndPass;
    }
    ShowState(txtDICh[i], parts[0]);
    ShowState(txtDOCh[i], parts[1]);
    ShowState(txtDOStatusCh[i], parts[2]);
    return Point::Next;
}

// Lamps 1 to 8 and 17 to 32 of the overview row, painted from three hex bytes of item 18 of group
// 00.
void frmJOV16::ShowChDataIO(int slot) { ShowJov16Cells(slot); }
void frmJOV16::setOverViewDataIO(int slot) { FillJov16Row(slot); }

// --- UJ8 ---

frmUJ8::frmUJ8(QWidget* parent) : InOutView("K6-UJ8", 8, parent) {
    placeColumn(txtDICh, "txtDICh", 1, 8, 3360, 2520);
    placeColumn(txtDOCh, "txtDOCh", 1, 8, 4380);
    heading("DI", 3600);
    heading("DO", 4620);
}

// The reverse of frmIK16: here the last character is DI and the first is DO, so "10" shows DI OFF
// and DO ON.
DiscreteView::Point frmUJ8::readPoint(int k) {
    const std::string reply = ReadItem(3, "00", std::to_string(k + 9));
    if (reply.empty()) return Point::Failed;
    if (IsRefusal(reply)) return Point::Next;  // no state: both boxes keep theirs
    const std::string v = TextAfterColon(reply);
    // Straight from the last states to the new ones; the pause keeps the card's pace.
    ShowState(txtDICh[static_cast<std::size_t>(k - 1)], lastChar(v));
    ShowState(txtDOCh[static_cast<std::size_t>(k - 1)], firstChar(v));
    PauseMs(10);
    return Point::Next;
}

// Lamps 1 to 8 and 17 to 24, painted from the first two and last two characters of item 26.
void frmUJ8::ShowChDataIO(int slot) { ShowUj8Cells(slot); }
void frmUJ8::setOverViewDataIO(int slot) { FillUj8Row(slot); }

}  // namespace talvo::screens
