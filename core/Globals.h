#pragma once
#include <array>
#include <string>

#include "core/CardRecord.h"

namespace talvo {

// State that more than one screen needs, one instance for the whole run.
struct Globals {
    int CurCardNo = 0;  // 0 overview, 1..16 the selected slot
    int ComPortNo = 1;
    std::string BaudRate;
    std::string CurFormType;
    std::string PrevFormType;
    bool StartingUp = true;
    bool Connected = false;
    bool CycReadOn = false;
    bool CardListFocused = false;
    bool FileLoaded = false;

    // Inclusive ranges of the "Zero Scale", "Full Scale", "Zero Adjust" and "Full Adjust" entries.
    double ZScaleMin = -32000, ZScaleMax = 32000;
    double FScaleMin = -32000, FScaleMax = 32000;
    double BiasMin = -320, BiasMax = 320;
    double GainMin = -3.2, GainMax = 3.2;

    std::array<bool, 16> SlotInUse{};  // index card No. - 1
    // Slots a card-list upload could not read (it failed before them): their
    // records tell nothing about the cards now there, so monitoring skips them.
    std::array<bool, 16> CardTypeUnread{};
    // The model code the card list last read for each slot (index card No. - 1),
    // "" before any: what a screen's transfer that writes holds the card to
    // (the record's CardType takes the text the screen shows).
    std::array<std::string, 16> ListedModel{};
    CardRecordTable CardRecords;
    std::string CommCardModel;
    bool IsMasterComm = false;
};

Globals& G();

// Start-up values; also sets the main window's start state through mainView().
void InitGlobals();
// Clears the 17 records before a new connection (every setting's text and
// state: a second station inherits nothing); Version keeps its text.
void ClearCardRecords();

// The record of the slot now selected, or nullptr when the overview is.
CardRecord* CurrentRecord();
// Record 17, the communication card's: its dialogs keep their settings there.
CardRecord& CommCardRecord();

// ---- One setting of the records, by its key (core/CardRecord.h) ----
// An empty one without a value for a key that names none.
const HeldText& SettingOf(const SettingKey& k);
Held HeldOf(const SettingKey& k);
void PutSetting(const SettingKey& k, const HeldText& t);
// What the setting holds changes; its text stays.
void SetHeldOf(const SettingKey& k, Held h);
// A read's reply, by the rule of every read (HeldText::FromReply): a value (no
// value when the control could not show it: `shown` false; nor for an answer
// that is no entry or not one of `answers`), a refusal ("CNG"), an item the
// card does not use ("NEEDLESS"); no answer ("") changes nothing. The text is
// the caller's to put. Returns what the setting holds now.
Held TakeReply(const SettingKey& k, const std::string& reply, bool shown = true, const ValueAnswers& answers = {});
// A field of a dialog's own file, by the rule of every file's field
// (HeldText::FromFile): a text is a value, an empty field none, and an item
// the card does not use stays so.
void TakeFileField(const SettingKey& k, const std::string& field);

}  // namespace talvo
