/*
 * Builds the four-channel K6-IY4 screen. Each channel gets a frame with one box per column of a
 * table, plus a full-scale box under zero scale, and every box is appended to the member vector
 * its column names, so index ch - 1 is channel ch. The settings table ties those vectors to card
 * items and params. One pass writes them all in group "01", and the live cycle fills the value
 * boxes.
 */
#include "screens/pulse_out/frmIY4.h"

#include "core/Colors.h"
#include "screens/skeleton/TextBoxes.h"
#include "ui/Geometry.h"

namespace talvo::screens {

using ui::placeTwips;

frmIY4::frmIY4(QWidget* parent) : CardScreen("K6-IY4", parent) {
    struct Column {
        const char* heading;
        const char* second;  // second heading line
        std::vector<QLineEdit*>* boxes;
        bool reported;  // read-only
        int x, width;
    };
    const Column columns[] = {
        {"Value", "", &txtParData, true, 480, 1320},   {"Input(Hz)", "", &txtInputType, true, 1920, 1080},
        {"Gain", "", &txtGain, true, 3120, 960},        {"Th. Adjust", "", &txtThresh, false, 4200, 960},
        {"Drop-Out", "", &txtDropout, false, 5280, 960}, {"Edge", "0:UP/1:DOWN", &txtEdge, false, 6360, 1080},
        {"Zero/Full", "Scale", &txtZScale, false, 7560, 1200},
    };
    for (int ch = 1; ch <= 4; ++ch) {
        auto* f = new QGroupBox(QString("Ch. %1").arg(ch), body());
        f->setObjectName(QString("fraCh%1").arg(ch));
        // The headings stand in the first channel's frame only.
        const int top = ch == 1 ? 0 : 1740 + (ch - 2) * 1300, height = ch == 1 ? 1680 : 1240;
        // Channel 2's frame starts at 1740, just under channel 1's 0..1680 plus a 60 gap; channel
        // 3 starts at 1740 + 1300 = 3040 and channel 4 at 4340, each 1240 tall so they stay 60
        // apart.
        placeTwips(f, 60, top, 9160, height);
        // Below the frame's caption line: the headings, then the boxes.
        const int boxY = ch == 1 ? 840 : 300;
        for (const Column& c : columns) {
            if (ch == 1) {
                newLabel(f, c.heading, c.x, 300, c.width, Qt::AlignHCenter, 240);
                // The second heading line is 360 wider and starts 180 further left, so it stays
                // centred over its column; for Edge it spans 6180 to 7620.
                if (*c.second) newLabel(f, c.second, c.x - 180, 540, c.width + 360, Qt::AlignHCenter, 240);
            }
            // Reported columns are locked and drawn in the menu colour; the others take any text,
            // having no key filter.
            QLineEdit* b = c.reported ? newLockedBox(f) : newSettingBox(f, nullptr);
            if (c.reported) ui::setBackColor(b, colors::SysMenu);
            placeTwips(b, c.x, boxY, c.width, 330);
            c.boxes->push_back(b);
        }
        // back() is the value box this channel has just pushed.
        txtParData.back()->setObjectName(QString::asprintf("txtParData%02d", ch));
        // Full scale under zero scale.
        QLineEdit* full = newSettingBox(f, nullptr);
        placeTwips(full, 7560, boxY + 420, 1200, 330);
        txtFScale.push_back(full);
    }

    // Param(b + n) with b = 7 * (ch - 1): {7, n - 7}.
    const auto slot = [](int n) { return PerChannel{7, n - 7}; };
    // slot(n) puts setting n at Param(7 * ch + n - 7): for channel 2's Edge (n = 3) that is 14 - 4
    // = 10, which is 7 + 3.
    settings_ = {
        {.boxes = txtDropout, .group = "01", .item = {1, 9}, .param = slot(1), .name = "Drop-Out"},
        {.boxes = txtThresh, .group = "01", .item = {1, 25}, .param = slot(2), .name = "Th. Adjust"},
        // The edge is one of the codes its caption lists, "0:UP/1:DOWN".
        {.boxes = txtEdge, .group = "01", .item = {1, 29}, .param = slot(3), .check = {.choices = {"0", "1"}},
         .name = "Edge"},
        {.boxes = txtGain, .group = "01", .item = {1, 53}, .param = slot(4), .record = {.uploadOnly = true},
         .name = "Gain"},
        {.boxes = txtZScale, .group = "01", .item = {2, 40}, .param = slot(5), .name = "Zero Scale"},
        {.boxes = txtFScale, .group = "01", .item = {2, 41}, .param = slot(6), .name = "Full Scale"},
        {.boxes = txtInputType, .group = "01", .item = {1, 49}, .param = slot(7), .record = {.uploadOnly = true},
         .name = "Input(Hz)"},
    };
    // Progress reaches 2 * ch after each channel, so 8 after channel 4.
    passes_ = {{.openGroup = "01", .settings = {0, 1, 2, 3, 4, 5, 6}, .progressAfter = [](int ch) { return 2 * ch; }}};
    live_ = {.boxes = txtParData, .items = ItemRange(10, 4), .pauseMs = 10};
}

// Both transfers end by opening group "02".
void frmIY4::uploadExtra(Transfer& t) { t.write("02", "01", "1"); }
void frmIY4::downloadExtra(Transfer& t) { t.write("02", "01", "1"); }

}  // namespace talvo::screens
