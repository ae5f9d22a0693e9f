/*
 * Gives the HQ2 card a screen with the base screen's Up and Down buttons hidden and one Settings
 * button that runs the card's setting tool.
 */
#include "shell/frmHQ2.h"

#include "core/Globals.h"
#include "ui/Geometry.h"
#include "shell/SettingTool.h"

namespace talvo::shell {

frmHQ2::frmHQ2(QWidget* parent) : CardScreen("K6-HQ2", parent) {
    cmdUp->hide();
    cmdDown->hide();
    cmdSettings = new QPushButton(QStringLiteral("Settings"), body());
    cmdSettings->setObjectName("cmdSettings");
    ui::placeTwips(cmdSettings, 3600, 2400, 1800, 495);
    connect(cmdSettings, &QPushButton::clicked, this, [this] { cmdSettings_Click(); });
}

void frmHQ2::SetScaleMinMax(const std::string&) {}

// Passes the top-level window, the COM port number and this screen's slot.
void frmHQ2::cmdSettings_Click() { RunSettingTool(window(), G().ComPortNo, cardSlot()); }

}  // namespace talvo::shell
