#pragma once
// The HQ2 card has no settings here: its screen shows the model fields and
// starts the card's own setting tool (shell/SettingTool.h).
#include <QPushButton>

#include "screens/skeleton/CardScreen.h"

namespace talvo::shell {

class frmHQ2 : public screens::CardScreen {
    Q_OBJECT
public:
    explicit frmHQ2(QWidget* parent = nullptr);
    // The entry: nothing to read or show, no cycle.
    void SetScaleMinMax(const std::string& typeCode) override;
    void cmdSettings_Click();

    QPushButton* cmdSettings;
};

}  // namespace talvo::shell
