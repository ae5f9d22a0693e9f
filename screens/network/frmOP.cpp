#include "screens/network/frmOP.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/CardSettings.h"
#include "core/Globals.h"
#include "core/Index.h"
#include "core/Protocol.h"
#include "core/ScaleLists.h"
#include "core/TextHelpers.h"
#include "platform/qt/Modal.h"
#include "screens/network/CommCard.h"
#include "ui/CommTransfer.h"
#include "ui/DialogLayout.h"
#include "ui/DialogValues.h"
#include "ui/Geometry.h"

namespace talvo::network {

using ui::box;
using ui::button;
using ui::frame;
using ui::heading;
using ui::indexed;
using ui::label;
using ui::list;

namespace {

const char* const kScales[] = {"1", "10", "100", "1000", "0.1", "0.01", "0.001", "0.0001"};

// One channel's scale list, wide enough for "0.0001" beside its drop arrow.
constexpr int kColumn = 920;
constexpr int kFirstColumn = 1080;

// Where record 17 keeps each setting: the power-on delay, and I/O card n's
// name, scale list, "N2ADR" and "VND:0 /AHU:1".
const ui::ValueKey kOpDelayKey = ParamKey(17, 2);
ui::ValueKey nameKey(int n) { return ChOptionKey(17, n); }
ui::ValueKey sclKey(int n) { return ParamKey(17, 16 + n); }
ui::ValueKey n2adrKey(int n) { return ParamKey(17, 32 + n); }
ui::ValueKey vndahuKey(int n) { return ParamKey(17, 48 + n); }

constexpr const char* kOpDelayCaption = "Power on delay (1sec)";

}  // namespace

frmOP::frmOP(QWidget* parent) : ui::SettingsDialog(parent) {
    setObjectName("frmOP");
    setFixedSize(ui::twips(18840), ui::twips(7560));

    heading(this, "Label1", "OPx Settings", 240, 120, 5000);
    label(this, "Label2", "Power on delay (1sec)", 240, 660, 2400);
    txtTimeout = box(this, "txtTimeout", 2640, 660, 900);
    ui::BindSetting(txtTimeout, kOpDelayKey);

    buildCardNames();
    buildScaling();
    buildCommands();
}

void frmOP::buildCardNames() {
    QGroupBox* Frame1 = frame(this, "Frame1", "I/O Card Name", 240, 1140, 9000, 2220);
    for (int row = 0; row < 4; ++row) {
        const int y = 330 + row * 450;
        label(Frame1, "", QString("I/O %1 - %2").arg(4 * row + 1).arg(4 * row + 4), 180, y, 1320);
        for (int k = 0; k < 4; ++k) {
            const int n = 4 * row + k + 1;
            QLineEdit* b = box(Frame1, "", 1560 + k * 1500, y, 1380);
            b->setObjectName(indexed("txtCardList", n));
            b->setMaxLength(8);
            ui::BindSetting(b, nameKey(n));
            txtCardList[At(n)] = b;
        }
    }
    cmdReadCard = button(Frame1, "cmdReadCard", "Read Card", 7620, 1680, 1200);
}

void frmOP::buildScaling() {
    QGroupBox* Frame2 = frame(this, "Frame2", "Scaling", 240, 3480, 18360, 3300);
    for (int g = 0; g < 4; ++g) {
        auto* o = new QRadioButton(QString("%1 - %2").arg(4 * g + 1).arg(4 * g + 4), Frame2);
        o->setObjectName(QString("OptScl%1").arg(g + 1));
        ui::placeTwips(o, 240 + g * 1320, 300, 1200, 330);
        OptScl[At(g)] = o;
        connect(o, &QRadioButton::toggled, this, [this, g](bool on) {
            if (on) OptScl_Click(g);
        });
    }
    const int top = 1080;
    label(Frame2, "", "I/O card", 180, top - 420, 900);
    for (int c = 0; c < 16; c += 4)
        label(Frame2, "", QString("CH %1").arg(c + 1), kFirstColumn + c * kColumn, top - 420, kColumn);
    const int right = kFirstColumn + 16 * kColumn + 120;
    label(Frame2, "", "N2ADR", right, top - 420, 960);
    label(Frame2, "", "VND:0 /AHU:1", right + 1080, top - 420, 1440);
    for (int r = 0; r < 4; ++r) {
        const int y = top + r * 480;
        QLabel* l = label(Frame2, "", QString("I/O %1").arg(r + 1), 180, y, 900);
        l->setObjectName(indexed("lblSclCard", r));
        lblSclCard[At(r)] = l;
        for (int c = 0; c < 16; ++c) {
            const int i = 16 * r + c;
            QComboBox* cb = list(Frame2, "", kFirstColumn + c * kColumn, y, kColumn - 20);
            cb->setObjectName(indexed("cbScl", i));
            cb->setFont(ui::arialFont(7.5));
            cbScl[At(i)] = cb;
            // Only the user's pick changes a card's list: the program's own
            // filling never makes one.
            ui::OnUserEdit(cb, this, [this, i] { cbScl_Click(i); });
        }
        QLineEdit* n2 = box(Frame2, "", right, y, 960);
        n2->setObjectName(indexed("txtN2ADR", r));
        QLineEdit* vnd = box(Frame2, "", right + 1080, y, 1080);
        vnd->setObjectName(indexed("txtVNDAHU", r));
        for (QLineEdit* b : {n2, vnd}) {
            b->setMaxLength(8);
            ui::SelectAllOnFocus(b);
        }
        txtN2ADR[At(r)] = n2;
        txtVNDAHU[At(r)] = vnd;
    }
}

void frmOP::buildCommands() {
    cmdUp = button(this, "cmdUp", "Upload", 240, 6960);
    cmdDown = button(this, "cmdDown", "Download", 1560, 6960);
    cmdExit = button(this, "cmdExit", "Exit", 17400, 6960);

    // SetControlsEnabled: every command, box and scale list; the option buttons stay.
    std::vector<QWidget*> controls = {cmdUp, cmdDown, cmdExit, cmdReadCard, txtTimeout};
    for (int n = 1; n <= 16; ++n) controls.push_back(txtCardList[At(n)]);
    for (int r = 0; r < 4; ++r) {
        controls.push_back(txtN2ADR[At(r)]);
        controls.push_back(txtVNDAHU[At(r)]);
    }
    for (QComboBox* cb : cbScl) controls.push_back(cb);
    buttons().setButtons(controls);

    onCommand(cmdUp, [this] { cmdUp_Click(); });
    onCommand(cmdDown, [this] { cmdDown_Click(); });
    onCommand(cmdReadCard, [this] { cmdReadCard_Click(); });
    onExit(cmdExit);
}

void frmOP::Upload_First_File() {
    Running run(*this, Running::ReadsOnly{});
    for (QComboBox* cb : cbScl) {
        cb->clear();
        for (const char* s : kScales) cb->addItem(s);
    }
    // The opening write is the communication card's: select it first, since
    // the card selected last may be any I/O card; without it nothing is sent.
    ui::Exchanges x;
    ui::OpenCommTransfer(x, {.group = "17", .item = "0", .version = ui::VersionRead::NotRead,
                             .failure = ui::kUploadingIncomplete});
    if (!x.ok()) return;
    x.readAny("00", "55");  // the answer is not used
    // A record field that holds nothing (never read, or cleared by a new
    // connection) is no value, which Download leaves as it is on the card.
    ui::ShowSetting(txtTimeout);
    for (int n = 1; n <= 16; ++n) ui::ShowSetting(txtCardList[At(n)]);
    OptScl[0]->setChecked(true);
    ShowScaleGroup(0);
    ShowAddressGroup(0);
}

void frmOP::cmdUp_Click() {
    Running run(*this, Running::ReadsOnly{});
    CardRecord& rec = CommCardRecord();
    ui::Exchanges x;
    const auto fail = [] { ui::ShowTransferLoss(ui::kUploadingIncomplete); };
    // A refused item stores nothing: the record keeps what it had.
    const std::string version = ui::OpenCommTransfer(x, {.group = "00", .failure = ui::kUploadingIncomplete});
    if (!x.ok()) return;
    const CardAnswer model = x.readCommModel();
    if (!x.ok()) return fail();
    // Another communication card than the one record 17 holds settings for
    // leaves none of them; a line that names no model decides nothing.
    if (model.kind == Answer::Card) CommCardFound(CardNameFromModel(model.text));
    if (!IsRefusal(version)) rec.Version = "V" + TextAfterColon(version);
    const std::string item09 = x.read("00", "09");
    if (!x.ok()) return fail();
    if (TakeReply(ParamKey(17, 1), item09) == ui::Held::Value) rec.Param.setValue(1, TextAfterColon(item09));

    // Every further read must be answered too: one the card leaves unanswered
    // ends the upload, so that no box or record takes silence for a value.
    x.send("17", "0", "1");
    const std::string delay = x.read("00", "55");
    if (!x.ok()) return fail();
    ui::ShowRead(txtTimeout, delay);
    x.send("17", "1", "1");
    for (int n = 1; n <= 16; ++n) {
        const std::string name = x.read("17", std::to_string(25 + n));
        if (!x.ok()) return fail();
        ui::ShowRead(txtCardList[At(n)], name);
    }
    for (int n = 1; n <= 16; ++n) {
        // The card answers the write of a card index with that card's scale
        // list; each channel takes its part of it.
        const std::string r = x.readThroughData("17", "43", std::to_string(n - 1) + ";");
        if (!x.ok()) return fail();
        std::string scales = IsRefusal(r) ? std::string() : TextAfterColon(r);
        if (!scales.empty() && scales.back() == ';') scales.pop_back();
        TakeScaleListRead(rec, n, r, scales);
    }
    // A refused entry keeps its text, as no value.
    const auto readEntry = [&](int item, const ui::ValueKey& key) {
        const std::string r = x.read("17", std::to_string(item));
        if (!x.ok()) return false;
        if (TakeReply(key, r) == ui::Held::Value) PutSetting(key, {TextAfterColon(r), ui::Held::Value});
        return true;
    };
    for (int n = 1; n <= 16; ++n) {
        if (!readEntry(44 + n, n2adrKey(n)) || !readEntry(60 + n, vndahuKey(n)))
            return fail();
    }
    OptScl[0]->setChecked(true);
    ShowScaleGroup(0);
    ShowAddressGroup(0);
}

void frmOP::cmdDown_Click() {
    Running run(*this);
    CardRecord& rec = CommCardRecord();
    ui::Exchanges x;
    const auto fail = [] { ui::ShowTransferLoss(ui::kDownloadingIncomplete); };
    ui::OpenCommTransfer(x, {.group = "01", .failure = ui::kDownloadingIncomplete});
    if (!x.ok()) return;
    // An empty delay is asked for before anything is sent, whatever it holds.
    if (IsNoEntry(ui::text(txtTimeout))) {
        ui::ShowEntryMessage("Please enter Timeout Val.");
        return;
    }
    // Every write is checked, and the record takes a text once the card took
    // it. A setting without a value, or with an empty text, is not sent: the
    // card keeps its own and the end names it.
    ui::LeftAsTheyAre left;
    const auto put = [&](const std::string& item, const std::string& text) {
        x.write("17", item, text);
        return x.ok();
    };
    x.send("00", "1", "1");
    if (const ui::Held held = rec.Param.held(2); held == ui::Held::Value) {
        x.write("00", "55", ui::text(txtTimeout));
        if (!x.ok()) return fail();
        rec.Param.setValue(2, ui::text(txtTimeout));
    } else {
        left.add(held, kOpDelayCaption);
    }
    x.send("17", "1", "1");
    for (int n = 1; n <= 16; ++n) {
        const std::string name = ui::text(txtCardList[At(n)]);
        const ui::Held held = rec.ChOption.held(n);
        if (held != ui::Held::Value || name.empty()) {
            left.add(held, "I/O Card Name", std::to_string(n));
            continue;
        }
        if (!put(std::to_string(25 + n), name)) return fail();
        rec.ChOption.setValue(n, name);
    }
    for (int n = 1; n <= 16; ++n) {
        // A list is written only when each of its 16 channels holds a value;
        // the card keeps its own list while one does not.
        const std::string& scales = sclList(n);
        const ui::Held held = sclHeld(n);
        if (held != ui::Held::Value || ScaleParts(scales).empty()) {
            left.add(held, "Scaling I/O", std::to_string(n));
            continue;
        }
        if (!put("44", std::to_string(n - 1) + ":" + scales + ";")) return fail();
    }
    // Each address as record 17 holds it: sent when it holds a value, else named.
    const auto putEntry = [&](int item, const ui::ValueKey& key, const char* caption, int n) {
        const HeldText& entry = SettingOf(key);
        if (!entry.holdsValue() || entry.text.empty()) {
            left.add(entry.held, caption, std::to_string(n));
            return true;
        }
        return put(std::to_string(item), entry.text);
    };
    for (int n = 1; n <= 16; ++n) {
        if (!putEntry(44 + n, n2adrKey(n), "N2ADR I/O", n) || !putEntry(60 + n, vndahuKey(n), "VND:0 /AHU:1 I/O", n))
            return fail();
    }
    left.tell();
}

const std::string& frmOP::sclList(int n) const { return SettingOf(sclKey(n)).text; }
ui::Held frmOP::sclHeld(int n) const { return ScaleListHeld(CommCardRecord(), n); }

void frmOP::cmdReadCard_Click() {
    Running run(*this);
    ui::Exchanges x;
    ui::OpenCommTransfer(x, {.group = "17", .item = "1", .version = ui::VersionRead::NotRead,
                             .failure = ui::kUploadingIncomplete});
    if (!x.ok()) return;
    x.send("17", "42", "1");
    cmdUp_Click();
}

void frmOP::ShowScaleGroup(int g) {
    GroupLoading = true;
    for (int r = 0; r < 4; ++r) {
        const int n = 4 * g + r + 1;
        lblSclCard[At(r)]->setText(QString("I/O %1").arg(n));
        // A list without its 16 scales shows no entry, nor does an empty
        // part; each channel is drawn by what it holds (a text kept from a
        // refused read as not read).
        const std::vector<std::string> parts = ScaleParts(sclList(n));
        for (int c = 0; c < 16; ++c) {
            QComboBox* cb = cbScl[At(16 * r + c)];
            const bool none = parts.empty() || parts[At(c)].empty();
            cb->setCurrentIndex(none ? -1 : ScaleIndex(parts[At(c)]));
            ui::DrawHeld(cb, ScaleChannel(CommCardRecord(), n, c + 1).held);
        }
    }
    GroupLoading = false;
}

void frmOP::ShowAddressGroup(int g) {
    for (int r = 0; r < 4; ++r) {
        const int n = 4 * g + r + 1;
        // The row's boxes show card n now: the user's edits give its settings a value.
        ui::BindSetting(txtN2ADR[At(r)], n2adrKey(n));
        ui::BindSetting(txtVNDAHU[At(r)], vndahuKey(n));
        ui::ShowSetting(txtN2ADR[At(r)]);
        ui::ShowSetting(txtVNDAHU[At(r)]);
    }
}

void frmOP::OptScl_Click(int g) {
    ShowScaleGroup(g);
    ShowAddressGroup(g);
}

int frmOP::groupBase() const {
    if (OptScl[1]->isChecked()) return 4;
    if (OptScl[2]->isChecked()) return 8;
    if (OptScl[3]->isChecked()) return 12;
    return 0;
}

void frmOP::cbScl_Click(int index) {
    if (GroupLoading) return;
    const int r = index / 16;
    const int n = r + groupBase() + 1;
    QComboBox* cb = cbScl[At(index)];
    if (cb->currentIndex() < 0) return;
    // The pick gives its own channel a value; the others keep what they hold,
    // and the list holds one once all 16 do.
    PickScale(CommCardRecord(), n, index % 16 + 1, cb->currentIndex());
    ui::DrawHeld(cb, ScaleChannel(CommCardRecord(), n, index % 16 + 1).held);
}

void ShowOPDialog(QWidget* owner) {
    frmOP dialog(owner);
    dialog.Upload_First_File();
    platform::execModal(dialog);
}

}  // namespace talvo::network
