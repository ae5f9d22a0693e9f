/*
 * Builds the percent-input screens for four or eight channels. Each channel has scale, base and
 * Unused boxes plus locked value and percent boxes. Scales are written in group "01" and bases in
 * group "02", over three passes. Live reads fill the values from group "00" and then the percents
 * from group "02". Four channels get one frame each, and eight share a two-half grid. frmEK4 and
 * frmEK8 only fix the count and model name.
 */
#include "screens/analog_in/frmEK.h"

#include <QLabel>

#include "core/Index.h"
#include "screens/skeleton/TextBoxes.h"
#include "ui/Geometry.h"

namespace talvo::screens {

using ui::placeTwips;

namespace {
// Indices into settings_ in the order its rows are listed in the constructor; the passes name rows
// by them.
enum { ZScale, FScale, ZBase, FBase, Enable };

// The card takes these texts as they stand: no key filter, no select-all.
QLineEdit* plainBox(QWidget* parent) { return new QLineEdit(parent); }
}  // namespace

// Creates every box on body() first, in channel order, so that settings and live reads can refer
// to them; the layout then moves each box into its frame.
PercentInputScreen::PercentInputScreen(int n, const char* model, QWidget* parent) : CardScreen(model, parent) {
    for (int ch = 1; ch <= n; ++ch) {
        txtZScale.push_back(plainBox(body()));
        txtFScale.push_back(plainBox(body()));
        txtZBase.push_back(plainBox(body()));
        txtFBase.push_back(plainBox(body()));
        txtEnable.push_back(plainBox(body()));
        txtParData.push_back(newLockedBox(body()));
        txtInputType.push_back(newLockedBox(body()));
        txtParData.back()->setObjectName(QString::asprintf("txtParData%02d", ch));
        txtInputType.back()->setObjectName(QString::asprintf("txtInputType%02d", ch));
    }
    // The scales fill Param(1..2N), the bases follow at once.
    settings_ = {
        {.boxes = txtZScale, .group = "01", .item = {2, 40}, .param = {2, -1}, .name = "Zero Scale"},
        {.boxes = txtFScale, .group = "01", .item = {2, 41}, .param = {2, 0}, .name = "Full Scale"},
        {.boxes = txtZBase, .group = "02", .item = {2, 8}, .param = {2, 2 * n - 1}, .name = "Zero Base"},
        {.boxes = txtFBase, .group = "02", .item = {2, 9}, .param = {2, 2 * n}, .name = "Full Base"},
        {.boxes = txtEnable, .group = "02", .item = {1, 41}, .flag = {.unused = true}},
    };
    // The third pass names no group to open. The bar ends each pass at ch/2, ch/2 + 4 and ch/2 +
    // 8, which for eight channels is 4, 8 and 12, and for four channels is 2, 6 and 10.
    passes_ = {
        {.openGroup = "01", .settings = {ZScale, FScale}, .progressAfter = [](int ch) { return ch / 2; }},
        {.openGroup = "02", .settings = {ZBase, FBase}, .progressAfter = [](int ch) { return ch / 2 + 4; }},
        {.settings = {Enable}, .progressAfter = [](int ch) { return ch / 2 + 8; }},
    };
    // Boxes, items and groups are left empty here and appended together by readInto, so the three
    // lists stay the same length and match by index.
    live_ = {.pauseMs = 5, .boxByBox = true};
    // For n = 8 the values read items 10 to 17 of group "00", and the percents read items 60 to 67
    // of group "02".
    const auto readInto = [this, n](const std::vector<QLineEdit*>& boxes, int firstItem, const char* group) {
        for (int ch = 1; ch <= n; ++ch) {
            live_.boxes.push_back(boxes[At(ch - 1)]);
            live_.items.push_back(std::to_string(firstItem + ch - 1));
            live_.groups.push_back(group);
        }
    };
    readInto(txtParData, 10, "00");    // the values first,
    readInto(txtInputType, 60, "02");  // then the percents

    // Any count other than four gets the grid, which places exactly eight channels.
    if (n == 4)
        layoutFrames();
    else
        layoutGrid();
}

// The first frame is taller (1500 against 1170) because it also holds the column headings, so its
// rows start at 600 instead of 300.
void PercentInputScreen::layoutFrames() {
    for (int i = 0; i < 4; ++i) {
        auto* f = new QGroupBox(QString("Ch. %1").arg(i + 1), body());
        f->setObjectName(QString("fraCh%1").arg(i + 1));
        const bool first = i == 0;
        // Later frames start at 1560 and step by 1230: frame 2 at 1560, frame 3 at 2790, frame 4
        // at 4020, each 60 below the end of the one before.
        placeTwips(f, 120, first ? 0 : 1560 + (i - 1) * 1230, 9040, first ? 1500 : 1170);
        // Single-row boxes sit at mid, half the 420 row step below the zero row, between the Zero
        // and Full rows.
        const int zeroRow = first ? 600 : 300, fullRow = zeroRow + 420, mid = zeroRow + 210;
        if (first) {
            newLabel(f, "Value", 240, 270, 1500, Qt::AlignHCenter);
            newLabel(f, "Percent", 1860, 270, 1500, Qt::AlignHCenter);
            newLabel(f, "Unused", 3480, 270, 660, Qt::AlignHCenter);
            newLabel(f, "Scale", 5220, 270, 1680, Qt::AlignHCenter);
            newLabel(f, "Base", 7080, 270, 1680, Qt::AlignHCenter);
        }
        const auto put = [&](QLineEdit* b, int x, int y, int w) {
            // Moves the box made on body() into this frame, so the placement that follows is
            // relative to the frame.
            b->setParent(f);
            placeTwips(b, x, y, w, 345);
        };
        put(txtParData[At(i)], 240, mid, 1500);
        put(txtInputType[At(i)], 1860, mid, 1500);
        put(txtEnable[At(i)], 3600, mid, 420);
        newLabel(f, "Zero", 4500, zeroRow + 20, 600);
        newLabel(f, "Full ", 4500, fullRow + 20, 600);
        put(txtZScale[At(i)], 5220, zeroRow, 1680);
        put(txtFScale[At(i)], 5220, fullRow, 1680);
        put(txtZBase[At(i)], 7080, zeroRow, 1680);
        put(txtFBase[At(i)], 7080, fullRow, 1680);
    }
}

void PercentInputScreen::layoutGrid() {
    auto* f = new QGroupBox(body());
    f->setObjectName("fraCh1");
    placeTwips(f, 120, 0, 9040, 5040);
    // Two halves of four channels, each 4360 wide, with the frame's 120 as the
    // margin on both sides.
    const int cols[] = {0, 330, 1560, 2380, 3400};  // row label, value/percent, Unused, scale, base
    // The second half starts at 120 + 4440 = 4560 and ends 4360 later at 8920, leaving the 120
    // margin within the frame's 9040.
    const int halfPitch = 4440, pair = 960;
    for (int half = 0; half < 2; ++half) {
        const int x = 120 + half * halfPitch;
        newLabel(f, "Zero/Full", x + cols[3], 240, cols[4] + pair - cols[3], Qt::AlignHCenter);
        newLabel(f, "Value/Perc.", x + cols[1], 540, 1180, Qt::AlignHCenter);
        newLabel(f, "Unused", x + cols[2], 540, 780, Qt::AlignHCenter);
        newLabel(f, "Scale", x + cols[3], 540, pair, Qt::AlignHCenter);
        newLabel(f, "Base", x + cols[4], 540, pair, Qt::AlignHCenter);
    }
    const auto put = [&](QLineEdit* b, int x, int y, int w) {
        b->setParent(f);
        placeTwips(b, x, y, w, 345);
    };
    for (int i = 0; i < 8; ++i) {
        // Channel index i goes to half i / 4 and row i % 4; index 5 (label 6) sits at x 4560 and
        // top 1980, with its lower boxes at 2355.
        const int x = 120 + (i / 4) * halfPitch, top = 960 + (i % 4) * 1020, lower = top + 375;
        newLabel(f, QString::number(i + 1), x + cols[0], top + 195, 300, Qt::AlignHCenter);
        put(txtParData[At(i)], x + cols[1], top, 1180);
        put(txtInputType[At(i)], x + cols[1], lower, 1180);
        // The Unused box is set 180 into its column and halfway down the row pair, at top + 187.
        put(txtEnable[At(i)], x + cols[2] + 180, top + 187, 420);
        put(txtZScale[At(i)], x + cols[3], top, pair);
        put(txtFScale[At(i)], x + cols[3], lower, pair);
        put(txtZBase[At(i)], x + cols[4], top, pair);
        put(txtFBase[At(i)], x + cols[4], lower, pair);
    }
}

frmEK4::frmEK4(QWidget* parent) : PercentInputScreen(4, "K6-EK4", parent) {}

frmEK8::frmEK8(QWidget* parent) : PercentInputScreen(8, "K6-EK8", parent) {}

}  // namespace talvo::screens
