/*
 * Makes the network screens known to the program: five communication dialogs, each registered
 * under its CommDialog kind with its show function, and two card screens registered by name
 * through registerScreen.
 */
#include "screens/skeleton/RegisterScreens.h"
#include "screens/network/frmComm.h"
#include "screens/network/frmEther.h"
#include "screens/network/frmOP.h"
#include "screens/network/frmOVRT.h"
#include "screens/network/frmQFODH.h"
#include "screens/network/frmQFODHdata.h"
#include "screens/network/frmQx.h"
#include "ui/CommDialogs.h"

namespace talvo::screens {

void RegisterNetworkScreens() {
    using ui::CommDialog;
    ui::RegisterCommDialog(CommDialog::Comm, network::ShowCommDialog);
    ui::RegisterCommDialog(CommDialog::Ether, network::ShowEtherDialog);
    ui::RegisterCommDialog(CommDialog::OP, network::ShowOPDialog);
    ui::RegisterCommDialog(CommDialog::OVRT, network::ShowOVRTDialog);
    ui::RegisterCommDialog(CommDialog::QFODH, network::ShowQFODHDialog);
    // "QFODH" has both a dialog of its own and a card screen, each entered in its own registry.
    registerScreen<network::frmQFODHdata>("QFODH");
    registerScreen<network::frmQx>("Qx");
}

}  // namespace talvo::screens
