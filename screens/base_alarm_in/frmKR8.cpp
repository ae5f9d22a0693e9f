/*
 * Builds the screen of the 8-channel alarm input cards on the shared AlarmInputScreen base. The
 * base calls name the alarm settings and set out the time row and two rows of lamps. The
 * constructor then sets out the headings and each channel's boxes by hand, in twips, on a grid:
 * rows 405 apart from 1920, and four alarm columns 1650 wide from 2640. A legend for the direction
 * values closes the grid.
 */
#include "screens/base_alarm_in/frmKR8.h"

#include <QLabel>

#include "screens/skeleton/TextBoxes.h"
#include "ui/Geometry.h"

namespace talvo::screens {

using ui::placeTwips;

// Passes true so that each alarm direction is kept by a name of its own rather than in a channel
// field.
frmKR8::frmKR8(QWidget* parent) : AlarmInputScreen(8, "K6-KR8", true, parent) {
    // Each alarm's column is headed "Alarm1 Cond." .. over "Level" and "Dir".
    nameAlarms([](int a) { return "Alarm" + std::to_string(a) + " Cond. Level"; },
               [](int a) { return "Alarm" + std::to_string(a) + " Cond. Dir"; });
    settings_[kUnused].name = "Un used";  // as its column is headed here
    placeTimes(0);
    // Lamps 1..16 in the left row and 17..32 in the right row, at the same height; since lamp i
    // shows bit i - 1, the rows show bits 0..15 and 16..31.
    placeLamps(1, 120, 420);
    placeLamps(17, 4560, 420);

    const int chX = 0, valueX = 420, unusedX = 1380, hystX = 1950, hystW = 630, alarmX = 2640, alarmStep = 1650;
    const int headTop = 1080, subTop = 1350, rowTop = 1920, rowStep = 405;
    // A heading wider than its column, on two lines.
    const auto twoLines = [this](const char* text, int left, int top, int width) {
        QLabel* l = newLabel(body(), text, left, top, width, Qt::AlignHCenter);
        l->setWordWrap(true);
        // Placed again at 540 twips high, so the wrapped text has room for its second line.
        placeTwips(l, left, top, width, 540);
    };
    newLabel(body(), "Value", valueX, headTop, 900, Qt::AlignHCenter);
    // On one line over its narrow column, in the room between the captions beside it.
    newLabel(body(), "Un used", unusedX - 300, headTop, 960, Qt::AlignHCenter)->setObjectName("lblUnused");
    newLabel(body(), "Hyst.", hystX, headTop, hystW, Qt::AlignHCenter);
    for (int a = 1; a <= 4; ++a) {
        const int x = alarmX + (a - 1) * alarmStep;
        newLabel(body(), QString("Alarm%1 Cond.").arg(a), x, headTop, 1620, Qt::AlignHCenter);
        // Starts 60 twips left of the alarm column, over the narrow bit number below it.
        twoLines("Bit Pos.", x - 60, subTop, 480);
        newLabel(body(), "Level", x + 420, subTop + 120, 840, Qt::AlignHCenter);
        newLabel(body(), "Dir", x + 1290, subTop + 120, 330, Qt::AlignHCenter);
    }
    for (int ch = 1; ch <= 8; ++ch) {
        const std::size_t i = static_cast<std::size_t>(ch - 1);
        const int top = rowTop + (ch - 1) * rowStep;
        newLabel(body(), QString("Ch%1").arg(ch), chX, top + 20, 420);
        placeTwips(txtParData[i], valueX, top, 900, 345);
        placeTwips(txtEnable[i], unusedX, top, 420, 345);
        placeTwips(txtHyst[i], hystX, top, hystW, 345);
        for (int a = 1; a <= 4; ++a) {
            const std::size_t k = static_cast<std::size_t>(a - 1);
            const int x = alarmX + (a - 1) * alarmStep;
            // The alarm's bit number, 4 * (ch - 1) + a - 1: channel 3, alarm 2 gives 9, and
            // channel 8, alarm 4 gives 31, the last of the 32 lamps.
            newLabel(body(), QString::number(4 * (ch - 1) + a - 1), x, top + 20, 360, Qt::AlignRight);
            // txtAlarm and txtAlarmLevel are indexed first by alarm (k), then by channel (i).
            placeTwips(txtAlarm[k][i], x + 420, top, 840, 345);
            placeTwips(txtAlarmLevel[k][i], x + 1290, top, 330, 345);
        }
    }
    // Under channel 8's row: 1920 + 8 * 405 + 60 = 5220; dirX = 2640 + 3 * 1650 + 1290 = 8880, the
    // left edge of alarm 4's direction box.
    const int legendTop = rowTop + 8 * rowStep + 60, dirX = alarmX + 3 * alarmStep + 1290;
    // Right-aligned from 7080 to 8220, just left of "H:1 L:0", which starts at 8280.
    newLabel(body(), "Alarm Level", dirX - 1800, legendTop, 1140, Qt::AlignRight);
    newLabel(body(), "H:1 L:0", dirX - 600, legendTop, 900);
}

}  // namespace talvo::screens
