#include "screens/network/frmQFODH.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/Globals.h"
#include "core/Colors.h"
#include "core/Index.h"
#include "core/MainView.h"
#include "core/Protocol.h"
#include "core/SettingsFile.h"
#include "core/SettingsFormat.h"
#include "core/TextHelpers.h"
#include "platform/FileDialogFolder.h"
#include "platform/Services.h"
#include "platform/qt/Modal.h"
#include "screens/network/CommValues.h"
#include "ui/CommTransfer.h"
#include "ui/DialogLayout.h"
#include "ui/DialogValues.h"
#include "ui/Geometry.h"

namespace talvo::network {

using ui::address;
using ui::box;
using ui::button;
using ui::frame;
using ui::indexed;
using ui::label;
using ui::list;

namespace {

using ui::FieldCheck;
using ui::FieldKind;

const FieldCheck kPausePeriod{.kind = FieldKind::Digits, .maxChars = 5, .min = 0, .max = 10000,
                              .message = "Pause period:Please enter number 0 - 10000"};
const FieldCheck kQfodhOctet{.kind = FieldKind::Digits, .maxChars = 3, .min = 0, .max = 255,
                        .message = "address:Please enter number 0 - 255"};
const FieldCheck kCPUNo{.kind = FieldKind::Hex, .maxChars = 4, .min = 0, .max = 0xFFFF,
                        .message = "Processor No.:Please enter number 0000 - FFFF"};
const FieldCheck kTimeOut{.kind = FieldKind::Digits, .maxChars = 2, .min = 1, .max = 10,
                          .message = "SLMP timeout:Please enter number 1 - 10"};
const FieldCheck kNetworkNo{.kind = FieldKind::Digits, .maxChars = 3, .min = 0, .max = 239,
                            .message = "Network No.:Please enter number 0 - 239"};
const FieldCheck kStationNo{.kind = FieldKind::Digits, .maxChars = 3, .min = 1, .max = 120, .extra = {125, 126, 255},
                            .message = "Station No.:Please enter number 1 - 120,125,126,255"};
const FieldCheck kPortNo{.kind = FieldKind::Digits, .maxChars = 5, .min = 0, .max = 65535,
                         .message = "SLMP server Port No.:Please enter number 0 - 65535"};
const FieldCheck kDeviceNo{.kind = FieldKind::Digits, .maxChars = 2, .min = 0, .max = 16,
                           .message = "Access device No.:Please enter number 0 - 16"};

constexpr const char* kServerTypeMessage = "Server Type:Please select 16 or 32";

// Where the store keeps each setting: its station item.
const ui::ValueKey kPauseKey = CommKey("00", "09");
const ui::ValueKey kQfodhIPKey = CommKey("00", "59");
const ui::ValueKey kQfodhSNMKey = CommKey("00", "60");
const ui::ValueKey kQfodhDGateKey = CommKey("00", "61");
const ui::ValueKey kServerKey = CommKey("00", "63");
const ui::ValueKey kCPUNoKey = CommKey("00", "64");
const ui::ValueKey kTimeOutKey = CommKey("00", "65");
const ui::ValueKey kNWNoKey = CommKey("00", "66");
const ui::ValueKey kStationNoKey = CommKey("00", "67");
const ui::ValueKey kSLMPIPKey = CommKey("00", "68");
const ui::ValueKey kPortNoKey = CommKey("00", "69");
const ui::ValueKey kCountKey = CommKey(gateway::kMapGroup, gateway::kEntryCountItem);
// Map row i: one entry on the card, one setting whose parts are the texts of
// the row's controls (I/O type, count, device, the two address boxes).
ui::ValueKey rowKey(int i, int part = 0) { return CommKey(gateway::kMapGroup, gateway::MapEntryItem(i), part); }

void paint(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    ui::setBackColor(w, enabled ? colors::SysWindow : colors::SysButtonFace);
}

}  // namespace

frmQFODH::frmQFODH(QWidget* parent) : ui::SettingsDialog(parent) {
    setObjectName("frmQFODH");
    setWindowTitle("QFODH Settings");
    setFixedSize(ui::twips(13800), ui::twips(8880));
    buildSlmpFrame();
    buildCardFrame();
    buildCommands();
    watchFields();
    bindSettings();
    ShowMapEntries(-1);
}

void frmQFODH::buildSlmpFrame() {
    // The frame's rows, top to bottom: a caption, its control (a number box, an
    // address of four boxes, the server type's list, or the MAC address's two
    // labels) and the unit beside it.
    struct Row {
        const char* caption;
        const char* name = "";
        QLineEdit** number = nullptr;
        ui::DottedAddress* address = nullptr;
        QComboBox** list = nullptr;
        const char* unit = nullptr;
        int unitWidth = 0;
    };
    const Row rows[] = {
        {.caption = "Pause period", .name = "pausePeriod", .number = &pausePeriod, .unit = "m sec", .unitWidth = 900},
        {.caption = "IP address", .name = "txtIP", .address = &txtIP},
        {.caption = "Subnet mask", .name = "txtSNM", .address = &txtSNM},
        {.caption = "Default gateway", .name = "txtDGate", .address = &txtDGate},
        {.caption = "MAC Address"},
        {.caption = "Protocol type", .name = "List_ServerType", .list = &List_ServerType, .unit = "16 or 32 bit",
         .unitWidth = 1500},
        {.caption = "Processor No.", .name = "CPUNo", .number = &CPUNo, .unit = "H", .unitWidth = 300},
        {.caption = "SLMP timeout", .name = "TimeOut", .number = &TimeOut, .unit = "sec", .unitWidth = 600},
        {.caption = "Network No.", .name = "NWNo", .number = &NWNo},
        {.caption = "Station No.", .name = "StationNo", .number = &StationNo},
        {.caption = "SLMP server IP address", .name = "txtSLMPIP", .address = &txtSLMPIP},
        {.caption = "SLMP server Port No.", .name = "PortNo", .number = &PortNo},
        {.caption = "Entry No.", .name = "DeviceNo", .number = &DeviceNo},
    };
    QGroupBox* slmp = frame(this, "fraSLMP", "SLMP settings", 240, 120, 5520, 7920);
    int y = 360;
    for (const Row& r : rows) {
        label(slmp, "", r.caption, 180, y, 2160);
        if (r.number) {
            *r.number = box(slmp, r.name, 2400, y, 900);
        } else if (r.address) {
            *r.address = address(slmp, r.name, 2400, y);
        } else if (r.list) {
            *r.list = list(slmp, r.name, 2400, y, 900);
        } else {
            for (int i = 0; i < 2; ++i) {
                QLabel* l = label(slmp, "", "", 2400 + i * 1380, y, 1260);
                l->setObjectName(indexed("lblMac", i));
                l->setFrameShape(QFrame::Panel);
                l->setFrameShadow(QFrame::Sunken);
                lblMac[At(i)] = l;
            }
        }
        if (r.unit) label(slmp, "", r.unit, 3420, y, r.unitWidth);
        y += 450;
    }
    CmdOK = button(slmp, "CmdOK", "OK", 3960, y + 180, 1200);
}

void frmQFODH::buildCardFrame() {
    QGroupBox* card = frame(this, "fraCard", "Card settings", 5880, 120, 7680, 7920);
    // Two heading lines below the frame's caption line: "Device address" over
    // its "Hex." and "Dec." columns, the other headings on the second line.
    struct Heading {
        const char* text;
        int left, top, width;
    };
    const Heading headings[] = {
        {"I/O type", 1080, 540, 900}, {"Ch. No.", 2040, 540, 660},        {"SLMP device", 2760, 540, 1200},
        {"Device address", 4080, 300, 3240}, {"Hex.", 4080, 540, 1320}, {"Dec.", 5760, 540, 1560},
    };
    for (const Heading& h : headings) label(card, "", h.text, h.left, h.top, h.width, Qt::AlignHCenter);
    for (int i = 0; i < gateway::kMapRows; ++i) buildMapRow(card, i);
}

void frmQFODH::buildMapRow(QGroupBox* card, int i) {
    const int ry = 900 + i * 420;
    label(card, "", QString("Entry%1").arg(i + 1, 2), 120, ry, 900);
    QComboBox* type = list(card, "", 1080, ry, 900);
    type->setObjectName(indexed("cardType", i));
    QLineEdit* ch = box(card, "", 2040, ry, 660);
    ch->setObjectName(indexed("ChNo", i));
    QComboBox* dev = list(card, "", 2760, ry, 1200);
    dev->setObjectName(indexed("DevType", i));
    QLineEdit* hex = box(card, "", 4080, ry, 1320);
    hex->setObjectName(indexed("DevAdd16", i));
    label(card, "", "H", 5430, ry, 300);
    QLineEdit* dec = box(card, "", 5760, ry, 1560);
    dec->setObjectName(indexed("DevAdd10", i));
    cardType[At(i)] = type;
    ChNo[At(i)] = ch;
    DevType[At(i)] = dev;
    DevAdd16[At(i)] = hex;
    DevAdd10[At(i)] = dec;

    connect(type, &QComboBox::currentIndexChanged, this, [this, i, type] {
        if (!loading_) cardTypeChanged(i, type->currentText().toStdString(), true);
    });
    connect(dev, &QComboBox::currentIndexChanged, this, [this, i, dev] {
        if (!loading_) devTypeChanged(i, dev->currentIndex());
    });
    // The user's edit of any of them begins the row: it must then be whole.
    for (QWidget* w : std::initializer_list<QWidget*>{type, ch, dev, hex, dec})
        ui::OnUserEdit(w, this, [this, i] { begun_[At(i)] = true; });
    connect(ch, &QLineEdit::textChanged, this, [this, i, ch] { rows_[At(i)].ChNo = ui::text(ch); });
    connect(hex, &QLineEdit::textChanged, this, [this, i, hex] { rows_[At(i)].DevAdd16 = ui::text(hex); });
    connect(dec, &QLineEdit::textChanged, this, [this, i, dec] { rows_[At(i)].DevAdd10 = ui::text(dec); });

    checks().watch(ch, [this, i, ch] {
        // Rows without a value are left on the card: they count for nothing.
        const gateway::MapCheck c = gateway::CheckChNo(rows_, i, deviceNo(), rowsWithValue());
        if (c.ok) return true;
        ui::ShowEntryMessage(c.message);
        ch->clear();
        return false;
    });
    checks().watch(hex, [hex] {
        const gateway::MapCheck c = gateway::CheckDevAdd16(ui::text(hex));
        if (!c.ok) ui::ShowEntryMessage(c.message);
        ui::setText(hex, c.ok ? c.text : "");
        return c.ok;
    });
    checks().watch(dec, [dec] {
        const gateway::MapCheck c = gateway::CheckDevAdd10(ui::text(dec));
        if (!c.ok) ui::ShowEntryMessage(c.message);
        if (!c.ok) dec->clear();
        return c.ok;
    });
}

void frmQFODH::buildCommands() {
    const int by = 8220;
    cmdUp = button(this, "cmdUp", "Upload", 240, by);
    cmdDown = button(this, "cmdDown", "Download", 1560, by);
    CmdReadF = button(this, "CmdReadF", "Read File", 5880, by);
    CmdSaveF = button(this, "CmdSaveF", "Save File", 7200, by);
    cmdExit = button(this, "cmdExit", "Exit", 12360, by);
    buttons().setButtons({cmdUp, cmdDown, CmdReadF, CmdSaveF, cmdExit, CmdOK});
    onCommand(cmdUp, [this] { cmdUp_Click(); });
    onCommand(cmdDown, [this] { cmdDown_Click(); });
    onLocalCommand(CmdOK, [this] { CmdOK_Click(); });
    onLocalCommand(CmdReadF, [this] { CmdReadF_Click(); });
    onLocalCommand(CmdSaveF, [this] { CmdSaveF_Click(); });
    onExit(cmdExit);
}

void frmQFODH::watchFields() {
    // The fields' own checks when the focus leaves them (not for Exit).
    const std::pair<QLineEdit*, const FieldCheck*> fields[] = {
        {pausePeriod, &kPausePeriod}, {CPUNo, &kCPUNo},     {TimeOut, &kTimeOut}, {NWNo, &kNetworkNo},
        {StationNo, &kStationNo},     {PortNo, &kPortNo},
    };
    for (const auto& [b, c] : fields) checks().watch(b, [b = b, c = c] { return ui::CheckField(b, *c); });
    checks().watch(DeviceNo, [this] {
        if (!ui::CheckField(DeviceNo, kDeviceNo)) return false;
        if (ui::HasValue(DeviceNo)) ShowMapEntries(static_cast<int>(ui::FieldValue(kDeviceNo, deviceNo())) - 1);
        return true;
    });
    for (const ui::DottedAddress* a : {&txtIP, &txtSNM, &txtDGate, &txtSLMPIP})
        for (QLineEdit* b : a->boxes) checks().watch(b, [this, b] { return CheckOctet(b); });
    connect(List_ServerType, &QComboBox::currentIndexChanged, this, [this] {
        if (loading_ || serverTypeChosen()) return;
        ui::ShowEntryMessage("Server type 16 or 32bit:Please select number 16 or 32");
        List_ServerType->setFocus();
    });
}

void frmQFODH::bindSettings() {
    // Each opening starts from empty controls: nothing holds a value until a
    // read, a file or the user gives it one.
    ui::BindSettingUnread(pausePeriod, kPauseKey);
    ui::BindSettingUnread(txtIP, kQfodhIPKey);
    ui::BindSettingUnread(txtSNM, kQfodhSNMKey);
    ui::BindSettingUnread(txtDGate, kQfodhDGateKey);
    ui::BindSettingUnread(List_ServerType, kServerKey);
    ui::BindSettingUnread(CPUNo, kCPUNoKey);
    ui::BindSettingUnread(TimeOut, kTimeOutKey);
    ui::BindSettingUnread(NWNo, kNWNoKey);
    ui::BindSettingUnread(StationNo, kStationNoKey);
    ui::BindSettingUnread(txtSLMPIP, kSLMPIPKey);
    ui::BindSettingUnread(PortNo, kPortNoKey);
    ui::BindSettingUnread(DeviceNo, kCountKey);
    // A map row is one entry on the card: its controls show one setting, each
    // part with its own state (the user's edit gives a value to what it entered).
    for (int i = 0; i < gateway::kMapRows; ++i) ui::BindSettingUnread(rowGroup(i), rowKey(i));
}

frmQFODH::~frmQFODH() {
    // Back for the next opening, unless the link went down meanwhile.
    if (G().Connected) mainView().setEnabled(MainControl::cmdSpecialSetting, true);
}

std::string frmQFODH::serverType() const { return List_ServerType->currentText().toStdString(); }
bool frmQFODH::serverTypeChosen() const { return serverType() == "16" || serverType() == "32"; }
std::string frmQFODH::deviceNo() const { return ui::text(DeviceNo); }

void frmQFODH::InitControls() {
    FileCode = 0;
    loading_ = true;
    List_ServerType->clear();
    List_ServerType->addItems({"16", "32"});
    List_ServerType->setCurrentIndex(-1);
    for (QComboBox* c : cardType) {
        c->clear();
        c->addItems({"AI", "AO", "DI", "DO"});
        c->setCurrentIndex(-1);
    }
    loading_ = false;
    rows_ = {};
}

void frmQFODH::Upload_First_File() {
    InitControls();
    cmdUp_Click();
}

// ---- checks ----

bool frmQFODH::CheckOctet(QLineEdit* b) { return ui::CheckField(b, kQfodhOctet); }

bool frmQFODH::CheckAddressGroup(int group) {
    const ui::DottedAddress* a[] = {&txtIP, &txtSNM, &txtDGate, &txtSLMPIP};
    for (QLineEdit* b : a[group]->boxes)
        if (!CheckOctet(b)) return false;
    return true;
}

bool frmQFODH::runOK() {
    if (!ui::CheckField(pausePeriod, kPausePeriod)) return false;
    for (int g = 0; g < 3; ++g)
        if (!CheckAddressGroup(g)) return false;
    // Like every check, only of a value: a type never read is left on the card.
    if (ui::HasValue(List_ServerType) && !serverTypeChosen()) {
        if (auto* m = platform::services().messages) m->show(kServerTypeMessage, "Server Type", platform::MsgIcon::Stop);
        return false;
    }
    if (!ui::CheckField(CPUNo, kCPUNo) || !ui::CheckField(TimeOut, kTimeOut) ||
        !ui::CheckField(NWNo, kNetworkNo) || !ui::CheckField(StationNo, kStationNo) || !CheckAddressGroup(3) ||
        !ui::CheckField(PortNo, kPortNo) || !ui::CheckField(DeviceNo, kDeviceNo))
        return false;
    gateway::RefreshDeviceLists(rows_, deviceNo(), serverType());
    for (int i = 0; i < gateway::kMapRows; ++i) renderRow(i);
    return true;
}

void frmQFODH::CmdOK_Click() {
    Running run(*this);
    runOK();
}

// ---- the map rows ----

ui::ControlGroup frmQFODH::rowGroup(int i) const {
    return {{cardType[At(i)], ChNo[At(i)], DevType[At(i)], DevAdd16[At(i)], DevAdd10[At(i)]}};
}

std::vector<ui::Held> frmQFODH::rowParts(int i) const {
    // The parts the entry is made of: I/O type, count, device and the address
    // box of the device's numbering (the other box is not part of it).
    const int address = rows_[At(i)].EntryRadix == "16" ? 4 : 5;
    return {HeldOf(rowKey(i, 1)), HeldOf(rowKey(i, 2)), HeldOf(rowKey(i, 3)), HeldOf(rowKey(i, address))};
}

ui::Held frmQFODH::rowHeld(int i) const { return ui::GroupHeld(rowParts(i)); }

bool frmQFODH::rowBegun(int i) const {
    const std::vector<ui::Held> parts = rowParts(i);
    return begun_[At(i)] && std::find(parts.begin(), parts.end(), ui::Held::Value) != parts.end();
}

void frmQFODH::drawRow(int i) {
    for (QWidget* w : rowGroup(i).controls) ui::DrawBound(w);
}

std::array<bool, gateway::kMapRows> frmQFODH::rowsWithValue() const {
    std::array<bool, gateway::kMapRows> out{};
    for (int i = 0; i < gateway::kMapRows; ++i) out[At(i)] = rowHeld(i) == ui::Held::Value;
    return out;
}

void frmQFODH::renderRow(int i) {
    const gateway::MapRow& r = rows_[At(i)];
    const bool was = loading_;
    loading_ = true;
    int typeIndex = -1;
    for (int k = 0; k < 4; ++k)
        if (r.cardType == gateway::IoTypes()[At(k)]) typeIndex = k;
    cardType[At(i)]->setCurrentIndex(typeIndex);
    QComboBox* dev = DevType[At(i)];
    const auto& devices = gateway::DeviceList(r);
    bool same = dev->count() == static_cast<int>(devices.size());
    for (int p = 0; same && p < dev->count(); ++p) same = dev->itemText(p) == devices[At(p)].name;
    if (!same) {
        dev->clear();
        for (const gateway::DeviceRow& d : devices) dev->addItem(d.name);
    }
    dev->setCurrentIndex(r.DevType < dev->count() ? r.DevType : -1);
    if (ui::text(ChNo[At(i)]) != r.ChNo) ui::setText(ChNo[At(i)], r.ChNo);
    if (ui::text(DevAdd16[At(i)]) != r.DevAdd16) ui::setText(DevAdd16[At(i)], r.DevAdd16);
    if (ui::text(DevAdd10[At(i)]) != r.DevAdd10) ui::setText(DevAdd10[At(i)], r.DevAdd10);
    const bool use = inUse_[At(i)];
    for (QWidget* w : {static_cast<QWidget*>(cardType[At(i)]), static_cast<QWidget*>(ChNo[At(i)]),
                       static_cast<QWidget*>(DevType[At(i)])})
        paint(w, use);
    paint(DevAdd16[At(i)], use && r.DevAdd16Enabled);
    paint(DevAdd10[At(i)], use && r.DevAdd10Enabled);
    drawRow(i);
    loading_ = was;
}

void frmQFODH::ShowMapEntries(int last) {
    const auto enabling = gateway::ShowMapEntries(rows_, last);
    for (int i = 0; i < gateway::kMapRows; ++i) {
        inUse_[At(i)] = i <= last;
        rows_[At(i)].DevAdd16Enabled = enabling[At(i)].DevAdd16;
        rows_[At(i)].DevAdd10Enabled = enabling[At(i)].DevAdd10;
        renderRow(i);
    }
}

void frmQFODH::cardTypeChanged(int i, const std::string& ioType, bool fromUser) {
    gateway::MapRow& r = rows_[At(i)];
    r.cardType = ioType;
    const int table = r.EntryListKind;
    const std::string message = gateway::CheckCardType(r, serverType());
    renderRow(i);
    // The user's I/O type brought another device table, its first device
    // picked: that device is the user's too.
    if (fromUser && r.EntryListKind != table) ui::MarkEntered(DevType[At(i)]);
    if (!message.empty()) {
        ui::ShowEntryMessage(message);
        if (fromUser) cardType[At(i)]->setFocus();
    }
}

void frmQFODH::devTypeChanged(int i, int position) {
    gateway::SelectDevice(rows_[At(i)], serverType(), position);
    renderRow(i);
}

// ---- transfers ----

void frmQFODH::cmdUp_Click() {
    Running run(*this, Running::ReadsOnly{});
    ui::Exchanges x;
    const auto fail = [] { ui::ShowTransferMessage(ui::kUploadIncomplete); };
    ui::OpenCommTransfer(x, {.group = "17", .failure = ui::kUploadIncomplete, .keepsLink = true});
    if (!x.ok()) return;
    if (!uploadSlmp(x)) return fail();
    std::optional<int> n;
    if (!uploadEntryCount(x, n)) return fail();
    for (int i = 0; i < 2; ++i) {
        const std::string mac = x.read("00", i == 0 ? "57" : "58");
        if (!x.ok()) return fail();
        lblMac[At(i)]->setText(QString::fromLatin1(ui::ShownText(mac).c_str()));
    }
    if (!n) return;
    if (!uploadMapEntries(x, *n)) return fail();
    ShowMapEntries(*n - 1);
}

bool frmQFODH::uploadSlmp(ui::Exchanges& x) {
    // These reads may go unanswered without ending the upload; a box the card
    // refused or left unanswered keeps its text as no value, which Download
    // leaves as it is on the card.
    const auto readBox = [&](const char* item, QLineEdit* b) { ui::ShowRead(b, x.readAny("00", item)); };
    readBox("09", pausePeriod);
    if (!uploadAddress(x, "59", txtIP) || !uploadAddress(x, "60", txtSNM) || !uploadAddress(x, "61", txtDGate))
        return false;
    if (!uploadServerType(x)) return false;
    readBox("64", CPUNo);
    readBox("65", TimeOut);
    readBox("66", NWNo);
    readBox("67", StationNo);
    if (!uploadAddress(x, "68", txtSLMPIP)) return false;
    readBox("69", PortNo);
    return true;
}

bool frmQFODH::uploadAddress(ui::Exchanges& x, const char* item, const ui::DottedAddress& a) {
    // An address must come whole: four parts. One the card refuses keeps its
    // boxes, as no value.
    // One the upload ends at (unanswered, or not four parts) holds no value either.
    const std::string r = x.read("00", item);
    if (IsRefusal(r)) {
        ui::MarkNoValue(a, ui::HeldOfReply(r));
        return true;
    }
    if (!x.ok() || !HasFourParts(TextAfterColon(r))) {
        ui::MarkNoValue(a);
        return false;
    }
    ui::ShowRead(a, r);  // an octet that is no entry holds no value
    return true;
}

bool frmQFODH::uploadServerType(ui::Exchanges& x) {
    const std::string type = x.readAny("00", "63");
    if (IsRefusal(type)) {
        SetHeldOf(kServerKey, ui::HeldOfReply(type));
    } else {
        const int server = List_ServerType->findText(QString::fromLatin1(TextAfterColon(type).c_str()));
        if (!x.ok() || server < 0) {
            SetHeldOf(kServerKey, ui::Held::NotRead);
            ui::DrawBound(List_ServerType);
            return false;
        }
        loading_ = true;
        List_ServerType->setCurrentIndex(server);
        loading_ = false;
        SetHeldOf(kServerKey, ui::Held::Value);
    }
    ui::DrawBound(List_ServerType);
    return true;
}

bool frmQFODH::uploadEntryCount(ui::Exchanges& x, std::optional<int>& n) {
    // A refused entry count leaves the map unread: it is neither shown as a
    // count nor are the entries read.
    const std::string count = x.readAny(gateway::kMapGroup, gateway::kEntryCountItem);
    if (IsRefusal(count)) {
        ui::MarkNoValue(DeviceNo, ui::HeldOfReply(count));
        for (int i = 0; i < gateway::kMapRows; ++i) ui::MarkNoValue(rowGroup(i), ui::Held::NotRead);
        begun_ = {};
        return true;
    }
    // No answer, or a count the map cannot hold, ends the upload; an
    // unanswered box keeps its text, as no value.
    if (!count.empty()) ui::setText(DeviceNo, TextAfterColon(count));
    n = gateway::EntryCount(TextAfterColon(count));
    if (!n) {
        ui::MarkNoValue(DeviceNo);
        return false;
    }
    ui::MarkValue(DeviceNo);
    return true;
}

bool frmQFODH::uploadMapEntries(ui::Exchanges& x, int n) {
    // The entries are read by the server type's tables: without one, none of
    // them can be shown.
    const bool typeKnown = ui::HasValue(List_ServerType);
    for (int i = 0; i < n; ++i) {
        begun_[At(i)] = false;  // what the read gives it, nobody began
        if (!typeKnown) {
            ui::MarkNoValue(rowGroup(i), ui::Held::NotRead);
            continue;
        }
        const std::string entry = x.readAny(gateway::kMapGroup, gateway::MapEntryItem(i));
        if (IsRefusal(entry)) {
            ui::MarkNoValue(rowGroup(i), ui::HeldOfReply(entry));
            continue;
        }
        if (!gateway::LoadMapEntry(rows_[At(i)], TextAfterColon(entry), serverType())) {
            ui::MarkNoValue(rowGroup(i), ui::Held::NotRead);
            return false;
        }
        renderRow(i);
        ui::TakeShown(rowGroup(i), ui::Held::Value);
    }
    return true;
}

void frmQFODH::failDownload() { ui::ShowTransferMessage(ui::kDownloadingIncomplete); }

void frmQFODH::cmdDown_Click() {
    Running run(*this);
    // Every check and every entry first: the card is written only when all of
    // it can go, so a bad field never leaves it half configured. Only values
    // are checked and sent: what holds none is left as it is on the card.
    if (!runOK()) return failDownload();
    const bool countSent = ui::HasValue(DeviceNo);
    // The rows in use as the entry count shows them. A row that holds a
    // value, or that the user began, is checked whole; it is sent only when
    // every part of it holds one (else left as it is on the card, as a row a
    // read or a file gave only some parts is).
    const int n = gateway::EntryCount(deviceNo()).value_or(0);
    std::array<bool, gateway::kMapRows> checked{};
    std::array<bool, gateway::kMapRows> sent{};
    for (int i = 0; i < n; ++i) {
        sent[At(i)] = countSent && rowHeld(i) == ui::Held::Value;
        checked[At(i)] = sent[At(i)] || (countSent && rowBegun(i));
    }
    if (countSent) {
        const gateway::MapCheck map = gateway::CheckMapEntries(rows_, deviceNo(), checked);
        if (!map.ok) {
            ui::ShowEntryMessage(map.message);
            return failDownload();
        }
    }
    std::vector<std::pair<int, std::string>> entries;
    for (int i = 0; i < n; ++i) {
        if (!sent[At(i)]) continue;
        const gateway::MapCheck e = gateway::BuildMapEntry(rows_[At(i)]);
        if (!e.ok) {
            ui::ShowEntryMessage(e.message);
            return failDownload();
        }
        entries.emplace_back(i, e.text);
    }
    // What goes to the card, as checked (the boxes stay editable while the
    // line waits); a setting without a value is named as the dialog captions it.
    ui::LeftAsTheyAre left;
    std::vector<std::pair<std::string, std::string>> settings;
    const auto sendIfValue = [&](const char* item, QLineEdit* b, const ui::ValueKey& key, const char* caption) {
        if (ui::HasValueToSend(b))
            settings.emplace_back(item, ui::text(b));
        else
            left.add(HeldOf(key), caption);
    };
    const auto sendAddress = [&](const char* item, const ui::DottedAddress& a, const ui::ValueKey& key,
                                 const char* caption) {
        if (ui::HasValue(a))
            settings.emplace_back(item, a.text());
        else
            left.add(HeldOf(key), caption);
    };
    sendIfValue("09", pausePeriod, kPauseKey, "Pause period");
    sendAddress("59", txtIP, kQfodhIPKey, "IP address");
    sendAddress("60", txtSNM, kQfodhSNMKey, "Subnet mask");
    sendAddress("61", txtDGate, kQfodhDGateKey, "Default gateway");
    if (ui::HasValue(List_ServerType))
        settings.emplace_back("63", serverType());
    else
        left.add(HeldOf(kServerKey), "Protocol type");
    sendIfValue("64", CPUNo, kCPUNoKey, "Processor No.");
    sendIfValue("65", TimeOut, kTimeOutKey, "SLMP timeout");
    sendIfValue("66", NWNo, kNWNoKey, "Network No.");
    sendIfValue("67", StationNo, kStationNoKey, "Station No.");
    sendAddress("68", txtSLMPIP, kSLMPIPKey, "SLMP server IP address");
    sendIfValue("69", PortNo, kPortNoKey, "SLMP server Port No.");
    const std::string count = deviceNo();
    if (!countSent) left.add(HeldOf(kCountKey), "Entry No.");
    for (int i = 0; i < n; ++i)
        if (!sent[At(i)]) left.add(countSent ? rowHeld(i) : ui::Held::NotRead, "Entry", std::to_string(i + 1));

    ui::Exchanges x(10);
    ui::OpenCommTransfer(x, {.group = "17", .failure = ui::kDownloadingIncomplete, .keepsLink = true});
    if (!x.ok()) return;
    for (const auto& [item, value] : settings) x.write("00", item, value);
    if (countSent) x.write(gateway::kMapGroup, gateway::kEntryCountItem, count);
    for (const auto& [i, text] : entries) x.write(gateway::kMapGroup, gateway::MapEntryItem(i), text);
    if (!x.ok()) return failDownload();
    left.tell();
}

// ---- the settings file ----

gateway::QfoFile frmQFODH::collect() const {
    // A setting without a value goes into the file as an empty text, so that
    // reading the file back gives it none either.
    const auto box = [](const QLineEdit* b) { return ui::HasValue(b) ? ui::text(b) : std::string(); };
    const auto address = [](const ui::DottedAddress& a) { return ui::HasValue(a) ? a.text() : std::string(); };
    gateway::QfoFile f;
    f.fileCode = FileCode;
    f.pausePeriod = box(pausePeriod);
    f.ip = address(txtIP);
    f.snm = address(txtSNM);
    f.dgate = address(txtDGate);
    f.serverType = ui::HasValue(List_ServerType) ? serverType() : std::string();
    f.cpuNo = box(CPUNo);
    f.timeOut = box(TimeOut);
    f.nwNo = box(NWNo);
    f.stationNo = box(StationNo);
    f.slmpIp = address(txtSLMPIP);
    f.portNo = box(PortNo);
    f.deviceNo = box(DeviceNo);
    // A row is read by the server type's tables: without a type it cannot be
    // read back, and goes as no value.
    const bool typeKept = ui::HasValue(List_ServerType);
    for (int i = 0; i < gateway::kMapRows; ++i)
        if (typeKept && rowHeld(i) == ui::Held::Value) f.rows[At(i)] = gateway::ToQfoRow(rows_[At(i)]);
    return f;
}

void frmQFODH::CmdSaveF_Click() {
    Running run(*this);
    runOK();  // its messages and list refresh; its outcome does not stop the save
    // The rows in use that hold a value must be whole; without a count none is in use.
    const gateway::MapCheck map = ui::HasValue(DeviceNo) ? gateway::CheckMapEntries(rows_, deviceNo(), rowsWithValue())
                                                        : gateway::MapCheck{};
    if (!map.ok) {
        ui::ShowEntryMessage(map.message);
        return ui::ShowTransferMessage(ui::kSaveFileIncomplete);
    }
    std::string path;
    if (!platform::AskSavePath(gateway::kQfoFilter, path)) return;
    const gateway::QfoFile f = collect();
    std::string error;
    // A value the file cannot carry is refused rather than written so that it reads back otherwise.
    if (!gateway::UnsavableQfo(f).empty() || !SaveWholeFile(path, gateway::FormatQfo(f), error))
        ui::ShowTransferMessage(ui::kSaveFileIncomplete);
}

void frmQFODH::CmdReadF_Click() {
    Running run(*this);
    std::string path;
    if (!platform::AskOpenPath(gateway::kQfoFilter, path)) return;
    std::string bytes, error;
    gateway::QfoFile f;
    // All of the file is read and checked before any of it is taken.
    if (!ReadWholeFile(path, kMaxQuotedFileBytes, bytes, error) || !gateway::ParseQfo(bytes, f, error)) {
        if (auto* m = platform::services().messages) m->show(error, "", platform::MsgIcon::None);
        return;
    }
    // What the file holds is a value; an empty field holds none.
    const auto loadBox = [&](QLineEdit* b, const ui::ValueKey& key, const std::string& field) {
        ui::setText(b, field);
        TakeFileField(key, field);
        ui::DrawBound(b);
    };
    loadBox(pausePeriod, kPauseKey, f.pausePeriod);
    ui::TakeFileField(txtIP, f.ip);
    ui::TakeFileField(txtSNM, f.snm);
    ui::TakeFileField(txtDGate, f.dgate);
    loading_ = true;
    List_ServerType->setCurrentIndex(List_ServerType->findText(QString::fromLatin1(f.serverType.c_str())));
    loading_ = false;
    TakeFileField(kServerKey, f.serverType);
    ui::DrawBound(List_ServerType);
    loadBox(CPUNo, kCPUNoKey, f.cpuNo);
    loadBox(TimeOut, kTimeOutKey, f.timeOut);
    loadBox(NWNo, kNWNoKey, f.nwNo);
    loadBox(StationNo, kStationNoKey, f.stationNo);
    ui::TakeFileField(txtSLMPIP, f.slmpIp);
    loadBox(PortNo, kPortNoKey, f.portNo);
    loadBox(DeviceNo, kCountKey, f.deviceNo);
    const int n = gateway::EntryCount(f.deviceNo).value_or(0);
    begun_ = {};
    for (int i = 0; i < n; ++i) {
        const gateway::QfoRow& fr = f.rows[At(i)];
        gateway::MapRow& r = rows_[At(i)];
        // A row saved without a value has no I/O type: its field decides for the row.
        const ui::Held held = HeldText::FromFile(SettingOf(rowKey(i, 1)), fr.cardType).held;
        if (held != ui::Held::Value) {
            // Shown empty, as no value.
            r = gateway::MapRow{};
            renderRow(i);
            ui::TakeShown(rowGroup(i), held);
            continue;
        }
        cardTypeChanged(i, fr.cardType, false);
        r.ChNo = fr.ChNo;
        int p = 0;
        const auto& devices = gateway::DeviceList(r);
        while (p < static_cast<int>(devices.size()) && fr.devName != devices[At(p)].name) ++p;
        gateway::SelectDevice(r, serverType(), p);
        // A device of the table brings its code and numbering, whatever the
        // file's own lines for them hold (an empty one included): those stand
        // only for a device the file leaves out, which is none, and the list
        // shows none either.
        if (p == static_cast<int>(devices.size())) {
            r.DevType = -1;
            r.EntryDevCode = fr.code.value_or("");
            r.EntryDevCodeSet = fr.code.has_value();
            r.EntryRadix = fr.radix.value_or("");
            r.EntryRadixSet = fr.radix.has_value();
        }
        r.DevAdd16 = fr.DevAdd16;
        r.DevAdd10 = fr.DevAdd10;
        renderRow(i);
        // Each part as the file holds it: one it leaves empty holds no value,
        // and the row is then left as it is on the card.
        ui::TakeFileFields(rowGroup(i), {fr.cardType, fr.ChNo, fr.devName, fr.DevAdd16, fr.DevAdd10});
    }
    ShowMapEntries(n - 1);
}

void ShowQFODHDialog(QWidget* owner) {
    frmQFODH dialog(owner);
    dialog.Upload_First_File();
    platform::execModal(dialog);
}

}  // namespace talvo::network
