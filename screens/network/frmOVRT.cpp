#include "screens/network/frmOVRT.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/Globals.h"
#include "core/Protocol.h"
#include "core/KeyFilters.h"
#include "core/MainView.h"
#include "core/TextHelpers.h"
#include "platform/qt/Modal.h"
#include "ui/CommTransfer.h"
#include "ui/DialogBoxes.h"
#include "ui/DialogLayout.h"
#include "ui/DialogValues.h"
#include "ui/Geometry.h"
#include "ui/FieldChecks.h"

namespace talvo::network {

using ui::box;
using ui::button;
using ui::frame;
using ui::heading;
using ui::label;

namespace {

const ui::FieldCheck kNetWorkNo{.kind = ui::FieldKind::Number, .min = 1, .max = 239,
                                .message = "Please enter number 1 - 239"};
const ui::FieldCheck kRedundant{.kind = ui::FieldKind::Number, .min = 0, .max = 5000,
                                .message = "Please enter number 0 - 5000"};

// Record 17 keeps the network No. in Param(20), the switching delay in Param(21).
const ui::ValueKey kNetWorkNoKey = ParamKey(17, 20);
const ui::ValueKey kRedundantKey = ParamKey(17, 21);

}  // namespace

frmOVRT::frmOVRT(QWidget* parent) : ui::SettingsDialog(parent) {
    setObjectName("frmOVRT");
    setWindowTitle("");
    setFixedSize(ui::twips(6600), ui::twips(4440));

    heading(this, "Label1", "CC-LinkIE Setting", 240, 120, 5000);
    QGroupBox* fra = frame(this, "fraCCLinkIE", "CC-LinkIE", 240, 660, 6120, 2940);
    label(fra, "", "NetWork No.", 240, 360, 2400);
    txbNetWorkNo = box(fra, "txbNetWorkNo", 3180, 360, 1200);
    label(fra, "", "Station ID", 240, 780, 2400);
    txbStationID = box(fra, "txbStationID", 3180, 780, 1200);
    label(fra, "", "MAC address", 240, 1200, 2400);
    txbMACAdd = box(fra, "txbMACAdd", 3180, 1200, 2640);
    label(fra, "", "Link Status", 240, 1620, 2400);
    txbLinkStatus = box(fra, "txbLinkStatus", 3180, 1620, 1200);
    label(fra, "", "Main/Sub switching delay time ", 240, 2100, 2900);
    txbRedundant = box(fra, "txbRedundant", 3180, 2100, 1200);
    label(fra, "", " (0 - 5000 msec)", 4440, 2100, 1560);
    for (QLineEdit* b : {txbStationID, txbMACAdd, txbLinkStatus}) ui::MakeDisplayOnly(b);
    ui::FilterKeys(txbNetWorkNo, FilterKeyDigits);
    ui::FilterKeys(txbRedundant, FilterKeyDigits);
    ui::BindSetting(txbNetWorkNo, kNetWorkNoKey);
    ui::BindSetting(txbRedundant, kRedundantKey);

    cmdUp = button(this, "cmdUp", "Upload", 240, 3780);
    cmdDown = button(this, "cmdDown", "Download", 1560, 3780);
    cmdExit = button(this, "cmdExit", "Exit", 5160, 3780);
    buttons().setButtons({cmdUp, cmdDown, cmdExit});
    onCommand(cmdUp, [this] { cmdUp_Click(); });
    onCommand(cmdDown, [this] { cmdDown_Click(); });
    onExit(cmdExit);
    checks().watch(txbNetWorkNo, [this] { return CheckNetWorkNo(); });
    checks().watch(txbRedundant, [this] { return CheckRedundant(); });
}

frmOVRT::~frmOVRT() {
    // Back for the next opening, unless the link went down meanwhile.
    if (G().Connected) mainView().setEnabled(MainControl::cmdSpecialSetting, true);
}

void frmOVRT::InitControls() {
    // What this puts in the boxes is no value: the opening's read, record 17
    // or the user gives them one.
    ui::setText(txbNetWorkNo, "1");
    ui::DrawHeld(txbNetWorkNo, ui::Held::NotRead);
    ui::DrawHeld(txbRedundant, ui::Held::NotRead);
    for (QLineEdit* b : {txbStationID, txbMACAdd, txbLinkStatus}) b->clear();
    txbRedundant->setEnabled(G().CommCardModel.compare(0, 9, "K6-OVRT1W") == 0);
}

void frmOVRT::Upload_First_File() {
    // A value record 17 holds (the user let it pass, a Download sent it or a
    // settings file gave it) stands in place of the card's, read or not.
    const CardRecord& rec = CommCardRecord();
    const HeldText kept[] = {rec.Param.at(20), rec.Param.at(21)};
    InitControls();
    cmdUp_Click();
    for (auto [box, k] : {std::pair{txbNetWorkNo, 0}, std::pair{txbRedundant, 1}}) {
        const HeldText& value = kept[k];
        if (!value.holdsValue()) continue;
        ui::setText(box, value.text);
        ui::MarkValue(box);
    }
}

void frmOVRT::cmdUp_Click() {
    Running run(*this, Running::ReadsOnly{});
    // Nothing is read that could come from another card.
    ui::Exchanges x;
    ui::OpenCommTransfer(x, {.group = "50", .version = ui::VersionRead::NotRead, .failure = ui::kUploadingIncomplete});
    if (!x.ok()) return;
    // No answer stops the upload. A settable value the card refused or left
    // unanswered keeps what its box showed, as no value that Download sends;
    // a value only shown is empty then.
    for (auto [box, item] : {std::pair{txbNetWorkNo, "88"}, std::pair{txbStationID, "90"}, std::pair{txbMACAdd, "87"},
                             std::pair{txbLinkStatus, "92"}, std::pair{txbRedundant, "97"}}) {
        const std::string r = x.readAny("50", item);
        if (box == txbNetWorkNo || box == txbRedundant)
            ui::ShowRead(box, r);
        else
            ui::setText(box, ui::ShownText(r));
    }
}

void frmOVRT::cmdDown_Click() {
    Running run(*this);
    // Nothing is written that could reach another card.
    ui::Exchanges open;
    ui::OpenCommTransfer(open, {.group = "50", .data = "F", .version = ui::VersionRead::NotRead,
                                .failure = ui::kDownloadingIncomplete});
    if (!open.ok()) return;
    CardRecord& rec = CommCardRecord();
    // Both checks before the first write, so a failed delay leaves no new
    // network No. on the card; a delay box the model does not have is neither
    // checked nor sent. A box without a value is left as it is on the card.
    const bool delay = txbRedundant->isEnabled();
    if (!CheckNetWorkNo() || (delay && !CheckRedundant())) return;
    ui::LeftAsTheyAre left;
    ui::Exchanges x(10);
    // A write the card did not take leaves in record 17 what the user
    // entered: it stays the user's value for the next Download.
    const auto put = [&](QLineEdit* box, const char* item, int param, const ui::ValueKey& key, const char* caption) {
        if (!ui::HasValueToSend(box)) {
            left.add(HeldOf(key), caption);
            return true;
        }
        const std::string value = ui::text(box);
        x.write("50", item, value);
        if (!x.ok()) return false;
        rec.Param.setValue(param, value);
        return true;
    };
    if (!put(txbNetWorkNo, "88", 20, kNetWorkNoKey, "NetWork No.") ||
        (delay && !put(txbRedundant, "97", 21, kRedundantKey, "Main/Sub switching delay time")))
        return ui::ShowTransferLoss(ui::kDownloadingIncomplete);
    left.tell();
}

// A value that passes its check is kept in record 17 as it now shows: it is
// shown in place of the card's at the next opening and goes into the settings
// file.
bool frmOVRT::CheckNetWorkNo() {
    if (!ui::CheckField(txbNetWorkNo, kNetWorkNo)) return false;
    if (ui::HasValue(txbNetWorkNo)) ui::MarkValue(txbNetWorkNo);
    return true;
}

bool frmOVRT::CheckRedundant() {
    if (!ui::CheckField(txbRedundant, kRedundant)) return false;
    if (ui::HasValue(txbRedundant)) ui::MarkValue(txbRedundant);
    return true;
}

void ShowOVRTDialog(QWidget* owner) {
    frmOVRT dialog(owner);
    dialog.Upload_First_File();
    platform::execModal(dialog);
}

}  // namespace talvo::network
