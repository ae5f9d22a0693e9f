#pragma once
// The 8-channel alarm input cards ("KR8", "KN8", "KC8", "KP8", "KM8"): the
// settings of the 4-channel cards for eight channels, and 32 alarm lamps. Each
// alarm direction is a setting of its own in the record, kept by name; the
// settings file packs a channel's four into one field (core/DirectionTexts.h).
#include "screens/base_alarm_in/frmKR4.h"

namespace talvo::screens {

class frmKR8 : public AlarmInputScreen {
    Q_OBJECT
public:
    explicit frmKR8(QWidget* parent = nullptr);
};

}  // namespace talvo::screens
