#pragma once
// The building-automation fieldbus card's settings (models OP1 and OP2): a
// power-on delay, the names under which the communication card knows the 16
// I/O cards, and per I/O card a scale factor for each of its 16 channels, an
// "N2ADR" text and a "VND:0 /AHU:1" text. Four I/O cards are on show at a time;
// record 17 keeps all of it, each channel's scale with its own state.
#include <array>
#include <string>

#include "ui/SettingsDialog.h"
#include "ui/DialogValues.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvo::network {

class frmOP : public ui::SettingsDialog {
    Q_OBJECT
public:
    explicit frmOP(QWidget* parent = nullptr);

    void cmdUp_Click();
    void cmdDown_Click();
    // Fills the dialog from record 17 before it is shown.
    void Upload_First_File();
    void cmdReadCard_Click();

    // I/O card n's scale list as record 17 keeps it.
    const std::string& sclList(int n) const;

private:
    // The constructor's steps: the I/O card names' frame, the scaling frame
    // (its group buttons, scale lists and the addresses of each card shown),
    // the commands.
    void buildCardNames();
    void buildScaling();
    void buildCommands();

    void ShowScaleGroup(int group);
    void ShowAddressGroup(int group);
    int groupBase() const;
    void cbScl_Click(int index);
    // What I/O card n's scale list holds: what its 16 channels hold together
    // (core/ScaleLists.h).
    ui::Held sclHeld(int n) const;
    void OptScl_Click(int group);

    QLineEdit* txtTimeout;
    std::array<QLineEdit*, 17> txtCardList{};  // 1..16
    std::array<QRadioButton*, 4> OptScl{};     // OptScl1..OptScl4
    std::array<QLabel*, 4> lblSclCard{};
    std::array<QComboBox*, 64> cbScl{};
    std::array<QLineEdit*, 4> txtN2ADR{};
    std::array<QLineEdit*, 4> txtVNDAHU{};
    QPushButton* cmdReadCard;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdExit;

    bool GroupLoading = false;
};

// Upload_First_File, then the dialog modally over the main window.
void ShowOPDialog(QWidget* owner);

}  // namespace talvo::network
