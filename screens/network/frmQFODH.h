#pragma once
// The SLMP gateway card's settings: its own network address, its connection to
// one SLMP server (a PLC reached over Ethernet), a pause period, its MAC
// address, and the map of up to 16 entries that moves the I/O cards' channels
// to and from PLC devices. Upload, Download, OK (the checks), and a settings
// file of its own.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screens/network/GatewayFile.h"
#include "screens/network/GatewayMap.h"
#include "ui/DialogBoxes.h"
#include "ui/SettingsDialog.h"
#include "ui/DialogValues.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvo::network {

class frmQFODH : public ui::SettingsDialog {
    Q_OBJECT
public:
    explicit frmQFODH(QWidget* parent = nullptr);
    // Enables "SpecialSetting" again (Form_Unload).
    ~frmQFODH() override;

    void Upload_First_File();
    void cmdUp_Click();
    void cmdDown_Click();
    void CmdOK_Click();
    void CmdSaveF_Click();
    void CmdReadF_Click();

private:
    // The constructor's steps: the two frames' controls, the commands, the
    // lost-focus checks, and each control bound to its setting.
    void buildSlmpFrame();
    void buildCardFrame();
    void buildMapRow(QGroupBox* card, int i);
    void buildCommands();
    void watchFields();
    void bindSettings();

    void InitControls();
    // OK's checks and its device-list refresh; false at the first failure (its
    // message shown).
    bool runOK();
    bool CheckAddressGroup(int group);
    bool CheckOctet(QLineEdit* box);
    bool serverTypeChosen() const;
    std::string serverType() const;
    std::string deviceNo() const;

    // Map row i's five controls, which show one setting: the row is one entry
    // on the card, each part with its own state.
    ui::ControlGroup rowGroup(int i) const;
    // What map row i holds: a value when each part of its entry does (the
    // row is written only then), else none.
    ui::Held rowHeld(int i) const;
    // Whether the user began map row i: edited one of its controls since a
    // read or a file last gave it, and a part holds a value (the row is then
    // checked whole).
    bool rowBegun(int i) const;
    std::vector<ui::Held> rowParts(int i) const;
    void drawRow(int i);
    // The rows that hold a value.
    std::array<bool, gateway::kMapRows> rowsWithValue() const;

    // The map rows' controls show rows_.
    void renderRow(int i);
    void ShowMapEntries(int last);
    void cardTypeChanged(int i, const std::string& ioType, bool fromUser);
    void devTypeChanged(int i, int position);

    // Upload's phases after the opening exchanges; false where the upload ends.
    bool uploadSlmp(ui::Exchanges& x);
    bool uploadAddress(ui::Exchanges& x, const char* item, const ui::DottedAddress& a);
    bool uploadServerType(ui::Exchanges& x);
    // n is left empty when the card refuses the count: the map is then not read.
    bool uploadEntryCount(ui::Exchanges& x, std::optional<int>& n);
    bool uploadMapEntries(ui::Exchanges& x, int n);

    gateway::QfoFile collect() const;
    void failDownload();

    QLineEdit* pausePeriod;
    ui::DottedAddress txtIP, txtSNM, txtDGate, txtSLMPIP;
    QComboBox* List_ServerType;
    QLineEdit* CPUNo;
    QLineEdit* TimeOut;
    QLineEdit* NWNo;
    QLineEdit* StationNo;
    QLineEdit* PortNo;
    QLineEdit* DeviceNo;
    std::array<QLabel*, 2> lblMac{};
    std::array<QComboBox*, gateway::kMapRows> cardType{};
    std::array<QLineEdit*, gateway::kMapRows> ChNo{};
    std::array<QComboBox*, gateway::kMapRows> DevType{};
    std::array<QLineEdit*, gateway::kMapRows> DevAdd16{};
    std::array<QLineEdit*, gateway::kMapRows> DevAdd10{};
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* CmdReadF;
    QPushButton* CmdSaveF;
    QPushButton* cmdExit;
    QPushButton* CmdOK;

    gateway::MapRows rows_{};
    std::array<bool, gateway::kMapRows> inUse_{};
    std::array<bool, gateway::kMapRows> begun_{};  // see rowBegun
    int FileCode = 0;
    bool loading_ = false;  // the program sets the controls: no change handling
};

void ShowQFODHDialog(QWidget* owner);

}  // namespace talvo::network
