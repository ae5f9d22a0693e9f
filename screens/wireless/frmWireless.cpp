/*
 * Builds and runs the wireless settings dialog. The constructor lays out the Modbus, channel and
 * wireless frames from the controls the model has, binds each control to its value state, and
 * wires up the commands, the lost-focus checks and the enable rules. The logic works on a
 * WirelessControls copy: collect reads the widgets, the enable rules, upload replies, download
 * plan and file records change the copy, and apply writes it back with applying_ set so the list
 * changes it causes run no rule. The key box shows a mask except while it has the focus, and the
 * real key is kept in KeyText_. InitControls sets setup_ from the firmware version and refills the
 * lists, and ShowWirelessDialog runs it before the first upload.
 */
#include "screens/wireless/frmWireless.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "core/CardRecord.h"
#include "core/Globals.h"
#include "core/KeyFilters.h"
#include "core/MainView.h"
#include "core/Protocol.h"
#include "core/SettingsFile.h"
#include "core/SettingsFormat.h"
#include "platform/FileDialogFolder.h"
#include "platform/Services.h"
#include "platform/qt/Modal.h"
#include "screens/wireless/WirelessChecks.h"
#include "screens/wireless/WirelessFile.h"
#include "screens/wireless/WirelessRules.h"
#include "screens/wireless/WirelessTransfer.h"
#include "ui/CommTransfer.h"
#include "ui/DialogLayout.h"
#include "ui/DialogValues.h"
#include "ui/Geometry.h"

namespace talvo::wireless {

namespace {

using C = WControl;
using ui::box;
using ui::button;
using ui::frame;
using ui::label;
using ui::list;

// Turns a channel number, or a control by way of ControlIndex, into an index for the dialog's
// std::array members.
std::size_t at(int i) { return static_cast<std::size_t>(i); }
std::size_t at(WControl c) { return static_cast<std::size_t>(ControlIndex(c)); }

// The controls of each frame, top to bottom; a control the model lacks leaves no gap.
const C kModbusRows[] = {C::modAdd, C::List_M_DataMode, C::List_M_Baudrate, C::List_M_Parity,
                         C::List_M_WEPort, C::List_M_Mode, C::modTimer, C::wirTimer};
// Rows are laid out in this order in the wireless frame. addRow is called only for controls the
// model has, so each later row moves up to close the gap.
const C kWirelessRows[] = {C::wirPANID,      C::wirShortAddress, C::wirNetWork,   C::wirPassword,
                           C::wirTimer_Send, C::List_W_Level,    C::List_W_Scale, C::List_W_flag,
                           C::MAC_Address,   C::FixNetworkFlag,  C::ShortAddress2, C::SetDetour,
                           C::movementMode,  C::NSAQuality,      C::NetworkJointMode, C::NDTTSU};

// kRow is one row's height in twips, and addRow adds 120 to it for a two-line caption. kFrameTop
// is the shared top of the Modbus and wireless frames.
constexpr int kRow = 420;
constexpr int kFrameTop = 660;

// None gives a null filter, which addRow takes to mean the box gets no key filtering.
ui::KeyFilter filterOf(KeyFilterKind k) {
    switch (k) {
    case KeyFilterKind::Digits: return FilterKeyDigits;
    case KeyFilterKind::Hex: return FilterKeyHex;
    case KeyFilterKind::Name: return FilterKeyName;
    case KeyFilterKind::None: break;
    }
    return nullptr;
}

QString shown(const std::string& text) { return QString::fromUtf8(DisplayUtf8(text).c_str()); }

// Shows nothing when no message service is set.
void showFileError(const std::string& text, const char* title) {
    if (auto* m = platform::services().messages) m->show(text, title, platform::MsgIcon::None);
}

}  // namespace

// The order matters. The Modbus frame's height sets the channel frame's top. bindSettings and
// watchFields need every widget, wirPassword_ included, to exist already. fillLists must run
// before apply so the lists have entries for the initial selections to pick.
frmWireless::frmWireless(WirelessModel model, QWidget* parent) : ui::SettingsDialog(parent), model_(model) {
    const ModelTraits& t = Traits(model_);
    setObjectName(t.dialogName);
    setWindowTitle(t.heading);
    setFixedSize(ui::twips(14880), ui::twips(8700));
    ui::heading(this, "Label1", t.heading, 240, 120, 5000);
    buildChannelFrame(buildModbusFrame());
    buildWirelessFrame();
    bindSettings();
    buildCommands();
    watchFields();
    fillLists();
    forgetValues();
    apply(InitialControls(model_, setup_));
}

// Returns the height the row takes: kRow, or kRow + 120 when the caption holds a line break. For a
// two-line caption the label is also moved up 60 and made 480 high so both lines show. Example: a
// two-line caption at top 720 puts its label at 660 and the next row at 1260.
int frmWireless::addRow(QWidget* into, WControl c, int top, int labelWidth, int controlWidth) {
    const ControlInfo& info = Info(c);
    const std::string caption = info.caption;
    const bool twoLines = caption.find('\n') != std::string::npos;
    QLabel* l = label(into, "", QString::fromLatin1(caption.c_str()), 180, top, labelWidth);
    l->setObjectName(QString("lbl") + info.name);
    if (twoLines) ui::placeTwips(l, 180, top - 60, labelWidth, 480);
    labels_[at(c)] = l;
    QWidget* w = nullptr;
    if (info.kind == ControlKind::List) {
        w = list(into, info.name, 240 + labelWidth, top, controlWidth);
    } else {
        QLineEdit* b = box(into, info.name, 240 + labelWidth, top, controlWidth);
        ui::SelectAllOnFocus(b);
        if (const ui::KeyFilter f = filterOf(info.filter)) ui::FilterKeys(b, f);
        if (c == C::MAC_Address) b->setReadOnly(true);
        w = b;
    }
    controls_[at(c)] = w;
    return twoLines ? kRow + 120 : kRow;
}

// Counts the model's rows first so the frame can be sized: a 300 top margin, rows × kRow, and 120
// below. Example: 6 rows give a frame 2940 high, and a returned channel-frame top of 660 + 300 +
// 2520 + 240 = 3720, which leaves a 120 gap under the frame.
int frmWireless::buildModbusFrame() {
    int rows = 0;
    for (C c : kModbusRows)
        if (HasControl(model_, c)) ++rows;
    QGroupBox* fraModbus =
        frame(this, "fraModbus", Traits(model_).modbusFrame, 240, kFrameTop, 5880, 300 + rows * kRow + 120);
    int y = 300;
    for (C c : kModbusRows)
        if (HasControl(model_, c)) y += addRow(fraModbus, c, y, 3480, 1980);
    return kFrameTop + 300 + rows * kRow + 240;
}

// Places the channel boxes five to a row, 1130 apart across and 600 apart down, with each box 260
// below its caption. Example: channel 7 sits at left 180 + 2 × 1130 = 2440 with its caption at y
// 900.
void frmWireless::buildChannelFrame(int top) {
    QGroupBox* fraChannel = frame(this, "fraChannel", kChannelFrameCaption, 240, top, 5880, 1500);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const int left = 180 + (ch % 5) * 1130;
        const int y = 300 + (ch / 5) * 600;
        label(fraChannel, "", QString::fromLatin1(ChannelCaption(ch).c_str()), left, y - 20, 1100)
            ->setObjectName(ui::indexed("lblwirChNo", ch));
        QLineEdit* b = box(fraChannel, "", left, y + 260, 600);
        b->setObjectName(ui::indexed("wirChNo", ch));
        ui::SelectAllOnFocus(b);
        ui::FilterKeys(b, FilterKeyDigits);
        wirChNo_[at(ch)] = b;
    }
    // controls_ holds only the first channel box for wirChNo. Code that walks controls_ reaches
    // the other boxes through wirChNo_.
    controls_[at(C::wirChNo)] = wirChNo_[0];
}

void frmWireless::buildWirelessFrame() {
    QGroupBox* fraWireless = frame(this, "fraWireless", "Wireless", 6360, kFrameTop, 8280, 7320);
    int y = 300;
    for (C c : kWirelessRows)
        if (HasControl(model_, c)) y += addRow(fraWireless, c, y, 3720, 4200);
    // The cast takes the wirPassword widget to be a line edit. The event filter installed here
    // swaps the mask for the key when the box takes the focus.
    wirPassword_ = static_cast<QLineEdit*>(controls_[at(C::wirPassword)]);
    wirPassword_->installEventFilter(this);
}

void frmWireless::bindSettings() {
    // Each control shows what its setting holds, and what the user sets in it
    // is a value. The key is a value once a key the user typed is taken.
    for (const ControlInfo& info : Controls()) {
        const C c = info.control;
        // The key box is not bound: its held state changes only in keyLostFocus, once a typed key
        // passes. A control the model lacks has no widget and is skipped.
        if (c == C::wirPassword || !controls_[at(c)]) continue;
        if (c == C::wirChNo) {
            // Each channel box is bound to its own key, set apart by its channel number.
            for (int ch = 0; ch < kChannelCount; ++ch) ui::BindSetting(wirChNo_[at(ch)], KeyOf(c, ch));
        } else {
            ui::BindSetting(controls_[at(c)], KeyOf(c));
        }
    }
    ui::OnUserEdit(wirPassword_, this, [this] { keyEdited_ = true; });
}

void frmWireless::buildCommands() {
    const int by = 8160;
    cmdUp = button(this, "cmdUp", "Upload", 240, by);
    cmdDown = button(this, "cmdDown", "Download", 1560, by);
    CmdReadF = button(this, "CmdReadF", "Read File", 3120, by);
    CmdSaveF = button(this, "CmdSaveF", "Save File", 4440, by);
    cmdExit = button(this, "cmdExit", "Exit", 13440, by);
    buttons().setButtons({cmdUp, cmdDown, cmdExit, CmdReadF, CmdSaveF});
    checks().setExitButton(cmdExit);
    onCommand(cmdUp, [this] { cmdUp_Click(); });
    onCommand(cmdDown, [this] { cmdDown_Click(); });
    onLocalCommand(CmdReadF, [this] { CmdReadF_Click(); });
    onLocalCommand(CmdSaveF, [this] { CmdSaveF_Click(); });
    onExit(cmdExit);
}

void frmWireless::watchFields() {
    // The lost-focus checks.
    for (const ControlInfo& info : Controls()) {
        // wirChNo is skipped here and watched once per box below, with the channel passed so its
        // check knows which box to test.
        if (!HasControl(model_, info.control) || info.control == C::wirChNo) continue;
        if (info.control == C::wirPassword) {
            checks().watch(wirPassword_, [this] { return keyLostFocus(); });
        } else if (CheckOf(info.control)) {
            const C c = info.control;
            checks().watch(controls_[at(c)], [this, c] { return lostFocusCheck(c, 0); });
        }
    }
    for (int ch = 0; ch < kChannelCount; ++ch)
        checks().watch(wirChNo_[at(ch)], [this, ch] { return lostFocusCheck(C::wirChNo, ch); });

    // The enable rules, on every change of their list (the user's or the program's).
    for (C c : {C::List_W_flag, C::FixNetworkFlag, C::List_M_Mode, C::List_W_Scale})
        if (auto* cb = qobject_cast<QComboBox*>(controls_[at(c)]))
            connect(cb, &QComboBox::currentIndexChanged, this, [this, c] { listChanged(c); });
}

// Not while the link is down: the command would open the dialog on no station.
frmWireless::~frmWireless() {
    if (G().Connected) mainView().setEnabled(MainControl::cmdSpecialSetting, true);
}

ui::ValueKey frmWireless::KeyOf(WControl c, int channel) {
    return {CardRecordTable::kCommCard, std::string(Info(c).group) + "/" + Info(c).item,
            c == C::wirChNo ? channel : 0};
}

// Static so it can be passed as the HoldsValue callback to RunCheck, PlanDownload and
// BuildFileRecords.
bool frmWireless::Holds(WControl c, int channel) { return HeldOf(KeyOf(c, channel)) == ui::Held::Value; }

// Marks every setting of the model NotRead, one key per channel box for wirChNo, so nothing the
// set-up shows counts as a value of the card's.
void frmWireless::forgetValues() {
    for (const ControlInfo& info : Controls()) {
        if (!HasControl(model_, info.control)) continue;
        const int boxes = info.control == C::wirChNo ? kChannelCount : 1;
        for (int ch = 0; ch < boxes; ++ch) SetHeldOf(KeyOf(info.control, ch), ui::Held::NotRead);
    }
}

QWidget* frmWireless::widget(WControl c, int channel) const {
    // A channel out of range falls back to box 0 rather than indexing past wirChNo_.
    if (c == C::wirChNo) return wirChNo_[at(channel < 0 || channel >= kChannelCount ? 0 : channel)];
    return controls_[at(c)];
}

// applying_ stops the clear and refill from running enable rules through currentIndexChanged. The
// entry count depends on FirmwareLevel, so this runs again after setup_ changes. Every list ends
// with no selection (-1).
void frmWireless::fillLists() {
    applying_ = true;
    for (const ControlInfo& info : Controls()) {
        auto* cb = qobject_cast<QComboBox*>(controls_[at(info.control)]);
        if (!cb) continue;
        cb->clear();
        const int n = ListEntryCount(model_, setup_.FirmwareLevel, info.control);
        for (int i = 0; i < n; ++i) cb->addItem(shown(ListEntryText(info.control, i)));
        cb->setCurrentIndex(-1);
    }
    applying_ = false;
}

// A control without a widget is read as disabled, with a default text and entry. The key box's
// text is never collected, since it may be showing the mask; KeyText comes from KeyText_ instead.
WirelessControls frmWireless::collect() const {
    WirelessControls c;
    for (const ControlInfo& info : Controls()) {
        const C k = info.control;
        c.Enabled(k) = controls_[at(k)] ? controls_[at(k)]->isEnabled() : false;
        if (k == C::wirChNo) {
            for (int ch = 0; ch < kChannelCount; ++ch) c.Text(k, ch) = ui::text(wirChNo_[at(ch)]);
        } else if (auto* cb = qobject_cast<QComboBox*>(controls_[at(k)])) {
            c.Entry(k) = cb->currentIndex();
        } else if (auto* b = qobject_cast<QLineEdit*>(controls_[at(k)])) {
            if (k != C::wirPassword) c.Text(k) = ui::text(b);
        }
    }
    c.KeyText = KeyText_;
    return c;
}

void frmWireless::apply(const WirelessControls& c) {
    // Saves and restores applying_, so an apply nested inside another does not clear the flag
    // before the outer one ends.
    const bool was = applying_;
    applying_ = true;
    for (const ControlInfo& info : Controls()) {
        const C k = info.control;
        QWidget* w = controls_[at(k)];
        if (!w) continue;
        if (k == C::wirChNo) {
            for (int ch = 0; ch < kChannelCount; ++ch) ui::setText(wirChNo_[at(ch)], c.Text(k, ch));
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // An entry at or past the list's count becomes no selection. An entry of -1 passes
            // through and also shows none.
            cb->setCurrentIndex(c.Entry(k) < cb->count() ? c.Entry(k) : -1);
        } else if (auto* b = qobject_cast<QLineEdit*>(w)) {
            // The key box shows what the key handling puts there, nothing else.
            if (k != C::wirPassword) ui::setText(b, c.Text(k));
        }
        w->setEnabled(c.Enabled(k));
    }
    KeyText_ = c.KeyText;
    applying_ = was;
    // Redraws every control by its held state once the values have changed.
    drawHeld();
}

// Bound controls draw themselves from their bound setting. The unbound key box is drawn from its
// held state directly.
void frmWireless::drawHeld() {
    for (const ControlInfo& info : Controls()) {
        const C c = info.control;
        if (c == C::wirChNo) {
            for (int ch = 0; ch < kChannelCount; ++ch) ui::DrawBound(wirChNo_[at(ch)]);
        } else if (c != C::wirPassword) {
            ui::DrawBound(controls_[at(c)]);
        }
    }
    ui::DrawHeld(wirPassword_, HeldOf(KeyOf(C::wirPassword)));
}

// An empty reply leaves the setting's held state as it was. Any other reply goes to TakeReply
// together with whether TakeUploadReply gave the control a value.
void frmWireless::takeState(const TransferStep& step, const std::string& reply, bool taken) {
    if (reply.empty()) return;  // no answer: the upload ends, nothing is known
    const ui::ValueKey key = KeyOf(step.control, step.channel);
    // A refusal or an item the card does not use says so; an answer the
    // control cannot show (no key, no entry of the list) is no value either.
    TakeReply(key, reply, taken);
}

// Runs only for changes made outside apply. For a list whose rule the model or firmware level
// lacks, RuleOnSelect gives none and nothing changes. Example: choosing entry 1 in List_M_Mode
// sets List_M_DataMode to entry 0 and List_M_WEPort to entry 1, both disabled.
void frmWireless::listChanged(WControl list) {
    if (applying_) return;
    const auto rule = RuleOnSelect(model_, setup_.FirmwareLevel, list);
    if (!rule) return;
    WirelessControls c = collect();
    ApplyEnableRule(*rule, c);
    apply(c);
}

void frmWireless::focusField(WControl c, int channel) {
    QWidget* w = widget(c, channel);
    // The focus change is posted to the event loop with a zero-delay timer, so it runs after the
    // current handler returns.
    QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

// Returns true when the control has no check or its check passes, and false after showing the
// failure's message.
bool frmWireless::lostFocusCheck(WControl c, int channel) {
    const auto check = CheckOf(c);
    if (!check) return true;
    const auto failure = RunCheck(model_, *check, channel, collect(), Holds);
    if (!failure) return true;
    ui::ShowEntryMessage(failure->message);
    // The station address is taken afresh rather than corrected; the emptied
    // box holds nothing to send.
    if (c == C::modAdd) {
        auto* box = static_cast<QLineEdit*>(controls_[at(c)]);
        ui::setText(box, "");
        ui::MarkNoValue(box);
    }
    return false;
}

// Has three outcomes. The mask, or the unchanged key with no typing, passes and keeps the key. A
// text that is not key text fails with the model's key message. Any other text becomes KeyText_,
// is marked a value, and is masked again.
bool frmWireless::keyLostFocus() {
    const std::string typed = ui::text(wirPassword_);
    // The box shows the mask while the key is kept: leaving it untouched keeps the key.
    if (typed == kKeyMask) return true;
    if (!keyEdited_ && typed == KeyText_) {
        ui::setText(wirPassword_, kKeyMask);
        return true;
    }
    if (!IsKeyText(typed)) {
        ui::ShowEntryMessage(Spec(model_, WirelessCheck::CheckWirPassword).row.message);
        return false;
    }
    // A key the user gave: the card's from now on.
    KeyText_ = typed;
    keyEdited_ = false;
    SetHeldOf(KeyOf(C::wirPassword), ui::Held::Value);
    ui::DrawHeld(wirPassword_, ui::Held::Value);
    ui::setText(wirPassword_, kKeyMask);
    return true;
}

bool frmWireless::eventFilter(QObject* watched, QEvent* event) {
    // The key shows only while its box has the focus.
    if (watched == wirPassword_ && event->type() == QEvent::FocusIn && ui::text(wirPassword_) == kKeyMask) {
        ui::setText(wirPassword_, KeyText_);
        keyEdited_ = false;
    }
    return ui::SettingsDialog::eventFilter(watched, event);
}

// Starts from the set-up without a version. Only a model that reads the version at set-up opens
// the link, and a reply without a readable version leaves versionKnown_ false, which tells
// PlanDownload to leave the version-dependent items as they are.
void frmWireless::InitControls() {
    Running run(*this, Running::ReadsOnly{});
    setup_ = SetupForVersion(model_, std::nullopt);
    versionKnown_ = true;
    if (Traits(model_).readsVersionAtSetup) {
        // A select not answered reads nothing more: a silent station shows in the upload.
        ui::Exchanges x(kUploadRetries);
        const std::string reply =
            ui::OpenCommTransfer(x, {.group = kSettingsGroup, .version = ui::VersionRead::AnyAnswer});
        const std::optional<double> version = FirmwareVersionValue(reply);
        versionKnown_ = version.has_value();
        setup_ = SetupForVersion(model_, version);
    }
    fillLists();
    // Nothing of an earlier opening is shown: what the set-up puts in is no value.
    forgetValues();
    apply(InitialControls(model_, setup_));
    // apply never sets the key box's text, so it is masked here; eventFilter swaps KeyText_ in
    // when the box takes the focus.
    ui::setText(wirPassword_, kKeyMask);
}

void frmWireless::Upload_First_File() {
    InitControls();
    cmdUp_Click();
}

// Each step reads one item, takes it into a fresh collect() copy, records its held state, and
// applies it at once. A step's enable rule and the later steps therefore see the controls as the
// earlier steps left them. A failed open returns at once, and a failed read shows the transfer
// failure while keeping what the earlier steps took.
void frmWireless::cmdUp_Click() {
    Running run(*this, Running::ReadsOnly{});
    // A read that gets no answer ends the upload; what was not read keeps what it held.
    const ui::CommOpening opening{.group = kSettingsGroup,
                                  .version = ui::VersionRead::AnyAnswer,
                                  .failure = ui::kUploadingIncomplete,
                                  .keepsLink = true};
    ui::Exchanges x(kUploadRetries);
    ui::OpenCommTransfer(x, opening);
    if (!x.ok()) return;
    for (const TransferStep& step : UploadSteps(model_, setup_.FirmwareLevel)) {
        const std::string reply = x.read(step.group, step.item);
        if (!x.ok()) return ui::ShowCommTransferFailure(opening);
        WirelessControls c = collect();
        const bool taken = TakeUploadReply(model_, setup_.FirmwareLevel, step, reply, c);
        takeState(step, reply, taken);
        apply(c);
    }
    // The key box is masked once all reads have been taken, because apply leaves its text alone.
    ui::setText(wirPassword_, kKeyMask);
}

// A failed check shows its message and the incomplete notice, moves the focus to the failing
// field, and sends nothing. With no writes the link is never opened, but the settings left on the
// card are still named. The select uses kUploadRetries and the writes use kDownloadRetries.
void frmWireless::cmdDown_Click() {
    Running run(*this);
    // Every check runs, and every value is worked out, before anything is sent.
    const DownloadPlan plan = PlanDownload(model_, setup_.FirmwareLevel, collect(), Holds, versionKnown_);
    if (plan.failedCheck) {
        ui::ShowEntryMessage(plan.failedCheck->message);
        ui::ShowTransferMessage(ui::kDownloadingIncomplete);
        focusField(plan.failedCheck->focus, plan.failedCheck->channel);
        return;
    }
    if (!plan.writes.empty()) {
        // The link stays up: the user may try again, or upload to see what the card took.
        const ui::CommOpening opening{
            .group = kSettingsGroup,
            .openAnswered = true,
            .version = Traits(model_).downloadReadsVersion ? ui::VersionRead::Answered : ui::VersionRead::NotRead,
            .failure = ui::kDownloadingIncomplete,
            .keepsLink = true};
        ui::Exchanges select(kUploadRetries);
        ui::OpenCommTransfer(select, opening);
        if (!select.ok()) return;
        ui::Exchanges x(kDownloadRetries);
        // All writes go through one Exchanges, whose state is checked once the loop ends.
        for (const ItemWrite& w : plan.writes) x.write(w.group, w.item, w.data);
        if (!x.ok()) return ui::ShowCommTransferFailure(opening);
    }
    // What it left on the card, by the captions the dialog shows and in the
    // order it shows them (the channel boxes where the first one is); an
    // item the card does not use is not named.
    ui::LeftAsTheyAre left;
    for (const TransferStep& s : plan.left) {
        const ui::Held held = HeldOf(KeyOf(s.control, s.channel));
        if (s.control == C::wirChNo)
            left.add(held, kChannelFrameCaption, ChannelCaption(s.channel), widget(C::wirChNo, 0));
        else
            left.add(held, CaptionOnOneLine(s.control), "", widget(s.control));
    }
    left.tell();
}

// Has three stages, each ending with an "Open Error" message when it fails: build all records,
// reject any record that UnsavableFieldReason gives a reason for, then write the file. The message
// numbers records from 2, so records[0] is named Record 2.
void frmWireless::CmdSaveF_Click() {
    Running run(*this);
    std::string path;
    if (!platform::AskSavePath(FileFilter(model_), path)) return;
    // The whole file is made before anything is written.
    std::vector<std::string> records;
    std::string error;
    if (!BuildFileRecords(model_, setup_.FileFormatCode, collect(), Holds, records, error))
        return showFileError(error, "Open Error");
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string why = UnsavableFieldReason(records[i]);
        if (!why.empty()) return showFileError("Record " + std::to_string(i + 2) + why, "Open Error");
    }
    if (!SaveWholeFile(path, FormatValueFile(std::to_string(setup_.FileFormatCode), records), error))
        showFileError(error, "Open Error");
}

// Reads and parses the whole file within the byte and field-length limits, then ReadFileRecords
// fills a collect() copy. Only a Read result applies the copy; Refused and Damaged leave the
// controls as they were.
void frmWireless::CmdReadF_Click() {
    Running run(*this);
    std::string path;
    if (!platform::AskOpenPath(FileFilter(model_), path)) return;
    std::string bytes, error, codeLine;
    std::vector<std::string> records;
    if (!ReadWholeFile(path, kMaxQuotedFileBytes, bytes, error) ||
        !ParseValueFile(bytes, codeLine, records, error, {.maxFieldChars = kMaxSettingsFieldChars}))
        return showFileError(error, "");
    WirelessControls c = collect();
    std::vector<FileValue> loaded;
    switch (ReadFileRecords(model_, setup_.FirmwareLevel, setup_.FileFormatCode, codeLine, records, c, loaded,
                            error)) {
    case FileReadResult::Read:
        // Each record through the rule of a file's field (a text is a value,
        // an empty one none, an item the card does not use stays so), as the
        // reader takes it: a record of blanks is an empty one.
        for (std::size_t i = 0; i < loaded.size() && i < records.size(); ++i)
            TakeFileField(KeyOf(loaded[i].control, loaded[i].channel), loaded[i].hasValue ? records[i] : "");
        apply(c);
        return;
    case FileReadResult::Refused:
        if (auto* m = platform::services().messages)
            m->show("read file incomplete", "save file", platform::MsgIcon::Stop);
        return;
    case FileReadResult::Damaged: showFileError(error, ""); return;
    }
}

// The upload runs before the dialog is shown, so the user first sees the card's values.
void ShowWirelessDialog(WirelessModel model, QWidget* owner) {
    frmWireless dialog(model, owner);
    dialog.Upload_First_File();
    platform::execModal(dialog);
}

}  // namespace talvo::wireless
