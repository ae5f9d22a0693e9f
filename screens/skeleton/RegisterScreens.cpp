/*
 * Registers the card screens at startup by calling the seven family folders' own registration
 * functions in turn.
 */
#include "screens/skeleton/RegisterScreens.h"

namespace talvo::screens {

void RegisterCardScreens() {
    RegisterAnalogInScreens();
    RegisterBaseAlarmInScreens();
    RegisterNetworkScreens();
    RegisterPulseOutScreens();
    RegisterUniversalInScreens();
    RegisterPowerScreens();
    RegisterWirelessScreens();
}

}  // namespace talvo::screens
