/*
 * Registers one communication dialog for each wireless model. Each ui::CommDialog kind is paired
 * with its WirelessModel, so opening that kind calls ShowWirelessDialog for that model with the
 * owner widget.
 */
#include "screens/skeleton/RegisterScreens.h"
#include "screens/wireless/frmWireless.h"
#include "ui/CommDialogs.h"

namespace talvo::screens {

void RegisterWirelessScreens() {
    using ui::CommDialog;
    using wireless::WirelessModel;
    const std::pair<CommDialog, WirelessModel> kinds[] = {{CommDialog::OXF, WirelessModel::OXF},
                                                          {CommDialog::OXF1F, WirelessModel::OXF1F},
                                                          {CommDialog::OG, WirelessModel::OG}};
    for (const auto& [kind, model] : kinds)
        ui::RegisterCommDialog(kind, [model](QWidget* owner) { wireless::ShowWirelessDialog(model, owner); });
}

}  // namespace talvo::screens
