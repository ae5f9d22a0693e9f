#pragma once
// The one way the actuator card of a screen comes to rest. The screen moves a
// motor, so whatever takes it away comes here first: its leaving (another slot
// or the overview picked), its hiding, its opener (opened again, for this card
// or another actuator), and the link closing or the program ending (it runs
// before the link closes, see SetBeforeLinkCloses).
//
// Coming to rest, at the actuator's own card, selected and confirmed first,
// each frame with the exchange's full retries: every coarse run that went out
// (now, or before, in a stop still owed to the card) is stopped, each on its
// own channel, before anything else goes to the card;
// then a test mode ON or position the user asked for goes out; then the rest
// of what the card is owed (the end of each setting mode, a test mode OFF;
// ActuatorSetting::takeStop). A stop the card does
// not answer stays owed in the owed-stop registry (core/OwedStops): the user is
// told at once, the main window shows it owed, and it goes out again first at
// the turns of the line until the card answers it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CardSelected.h"
#include "screens/pulse_out/ActuatorSetting.h"

namespace talvo::screens {

// The actuator's frames through the station protocol, each with the full retries.
class StationLine : public ActuatorLine {
public:
    explicit StationLine(int retries = 3) : retries_(retries) {}
    Went write(const std::string& group, const std::string& item, const std::string& data) override;
    Went writeStopAtOnce(const std::string& group, const std::string& item, const std::string& data) override;
    std::string read(const std::string& group, const std::string& item) override;

private:
    int retries_;
};

// Tells the user that the actuator on `slot` did not answer these commands (as
// the screen captions them); nothing when there are none.
void TellUnanswered(int slot, const std::vector<std::string>& commands);

class ActuatorRest {
public:
    // `setting`: the screen's end-position setting and test mode. `shownAtRest`:
    // the screen shows its normal state once the card has been brought to rest.
    ActuatorRest(ActuatorSetting& setting, std::function<void()> shownAtRest);
    ~ActuatorRest();
    ActuatorRest(const ActuatorRest&) = delete;
    ActuatorRest& operator=(const ActuatorRest&) = delete;

    // The screen's entry: the card looked after from now on.
    void enter(int slot) { slot_ = slot; }
    int slot() const { return slot_; }
    // The card may be owed a stop, or a test request the user asked for is not sent yet.
    bool owed() const;
    // Brings the card to rest now; false when the line is busy (nothing was done).
    bool bringToRest();
    // Now, or as soon as the line is free (the screen hidden while an exchange waits).
    void bringToRestSoon();
    // The card in the slot did not confirm it is the actuator (another card,
    // or one that refused its model; the user was told): nothing more goes to
    // it. The screen shows its state at rest; a stop it was owed goes with
    // another card, and stays owed to one that refused its model.
    void cardNotConfirmed(CardCheck check);
    // A stop owed to the slot's card since the screen last left it (in the
    // owed-stop registry) goes out before anything else goes to the card:
    // each tick and each mode button sends it first. True when none is owed
    // (any more); false when the card did not answer it, and then nothing
    // else goes to the card.
    bool sendOwedFirst(ActuatorLine& line);

private:
    // A stop the card did not take, to the owed-stop registry; added to the
    // one owed there to the same card already, so that all it owes goes out
    // in one try, the motors first.
    void owe(std::shared_ptr<ActuatorStop> stop);
    // The stop this rest owes the card in `slot` in the registry, while it
    // owes anything.
    std::shared_ptr<ActuatorStop> owedTo(int slot) const;

    ActuatorSetting& setting_;
    std::function<void()> shownAtRest_;
    int slot_ = 0;
    std::string key_;                      // its routine before the link closes, and its wait for the line
    std::shared_ptr<ActuatorRest*> self_;  // what that wait finds when its turn comes (nothing once gone)
    struct Owed {
        std::weak_ptr<ActuatorStop> stop;  // gone once the registry gave it up
        std::string model;                 // the card it is owed to
    };
    std::map<int, Owed> owed_;  // per slot
};

}  // namespace talvo::screens
