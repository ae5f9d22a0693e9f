/*
 * Builds the screen for the K6-HG4 temperature card: four channel frames in a two-by-two grid,
 * then a bottom row with the burnout and unit boxes and the Limit check box. Each channel's boxes
 * are appended, in loop order, to one vector per setting, so index i of every vector belongs to
 * channel i + 1. The settings_, passes_ and live_ tables then tie those vectors to card groups and
 * items, order the transfers, and name the boxes that show live values.
 */
#include "screens/analog_in/frmHG4.h"

#include <QLabel>

#include "core/KeyFilters.h"
#include "screens/skeleton/TextBoxes.h"
#include "ui/Geometry.h"

namespace talvo::screens {

using ui::placeTwips;

frmHG4::frmHG4(QWidget* parent) : TemperatureScreen("K6-HG4", parent) {
    for (int i = 0; i < 4; ++i) {
        auto* f = new QGroupBox(QString("Ch. %1").arg(i + 1), body());
        f->setObjectName(QString("fraCh%1").arg(i + 1));
        // Even channels go in the left column and odd ones in the right, with the upper row first;
        // for i = 3, x = 120 + 4560 = 4680 and y = 0 + 2340 = 2340.
        placeTwips(f, 120 + (i % 2) * 4560, 0 + (i / 2) * 2340, 4440, 2280);
        const auto box = [&](std::vector<QLineEdit*>& v, KeyFilter k, int x, int y, int w, int maxLen = 0) {
            // Without a key filter the box is locked; the input-type and value boxes are built
            // this way.
            QLineEdit* b = k ? newSettingBox(f, k, maxLen) : newLockedBox(f);
            placeTwips(b, x, y, w, 345);
            v.push_back(b);
        };
        newLabel(f, "Scale", 660, 240, 1140, Qt::AlignHCenter);
        newLabel(f, "Adjust", 1890, 240, 1140, Qt::AlignHCenter);
        newLabel(f, "Base", 3120, 240, 1140, Qt::AlignHCenter);
        newLabel(f, "Zero", 120, 570, 540);
        newLabel(f, "Full ", 120, 990, 540);
        box(txtZScale, FilterKeySignedInteger, 660, 540, 1140);
        box(txtFScale, FilterKeySignedInteger, 660, 960, 1140);
        box(txtBias, FilterKeySignedDecimal, 1890, 540, 1140);
        box(txtGain, FilterKeySignedDecimal, 1890, 960, 1140);
        box(txtZBase, FilterKeySignedDecimal, 3120, 540, 1140);
        box(txtFBase, FilterKeySignedDecimal, 3120, 960, 1140);
        newLabel(f, "Input", 120, 1440, 540);
        box(txtInputType, nullptr, 660, 1410, 2370);
        newLabel(f, "Unused", 120, 1860, 720);
        box(txtEnable, FilterKeyBinary, 860, 1830, 420);
        newLabel(f, "Value", 1890, 1860, 600);
        box(txtParData, nullptr, 2580, 1830, 1680);
        // A two-digit channel number gives names such as "txtParData01".
        txtParData.back()->setObjectName(QString::asprintf("txtParData%02d", i + 1));
        txtInputType.back()->setObjectName(QString::asprintf("txtInputType%02d", i + 1));
    }
    newLabel(body(), "Burnout", 240, 4830, 900);
    txtBurnout = newLockedBox(body());
    placeTwips(txtBurnout, 1140, 4800, 1800, 345);
    newLabel(body(), "Unit", 3240, 4830, 600);
    txtUnit = newLockedBox(body());
    placeTwips(txtUnit, 3900, 4800, 1200, 345);
    chkLimit = new QCheckBox(body());
    placeTwips(chkLimit, 5520, 4830, 300, 300);
    QLabel* limit = newLabel(body(), "Limit", 5820, 4830, 900);
    limit->setObjectName("LabelLimit");
    ui::greyWith(limit, chkLimit);

    // The enum values are positions in settings_, so they must follow the order of its entries.
    enum { ZScale, FScale, Bias, Gain, ZBase, FBase, Enable };
    // Scales are accepted as integers and adjusts and bases as decimals, matching their boxes' key
    // filters.
    settings_ = {
        {.boxes = txtZScale, .group = "01", .item = {2, 40}, .param = {4, -3}, .accept = Accept::Integer, .name = "Zero Scale"},
        {.boxes = txtFScale, .group = "01", .item = {2, 41}, .param = {4, -2}, .accept = Accept::Integer, .name = "Full Scale"},
        {.boxes = txtBias, .group = "01", .item = {2, 8}, .param = {4, -1}, .accept = Accept::Decimal, .name = "Zero Adjust"},
        {.boxes = txtGain, .group = "01", .item = {2, 9}, .param = {4, 0}, .accept = Accept::Decimal, .name = "Full Adjust"},
        {.boxes = txtZBase, .group = "02", .item = {2, 8}, .param = {2, 15}, .accept = Accept::Decimal, .name = "Zero Base"},
        {.boxes = txtFBase, .group = "02", .item = {2, 9}, .param = {2, 16}, .accept = Accept::Decimal, .name = "Full Base"},
        {.boxes = txtEnable, .group = "02", .item = {1, 41}, .accept = Accept::Bit, .flag = {.unused = true}},
    };
    // The third pass opens no group; its flag sits in group "02", which the second pass opened.
    // Progress runs in bands of four: channel 2 reports 2, 6 and then 10.
    passes_ = {
        {.openGroup = "01", .settings = {ZScale, FScale, Bias, Gain}, .progressAfter = [](int ch) { return ch; }},
        {.openGroup = "02", .settings = {ZBase, FBase}, .progressAfter = [](int ch) { return ch + 4; }},
        {.settings = {Enable}, .progressAfter = [](int ch) { return ch + 8; }},
    };
    live_ = {.boxes = txtParData, .items = ItemRange(10, 4), .pauseMs = 50};
}

}  // namespace talvo::screens
