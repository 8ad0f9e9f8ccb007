#pragma once
// The simulated radio telescope of the console: the station clock's tick, the clock drive
// ("Tracking"), the press-and-hold N/S/E/W slews, the slew-rate steps, the automatic slew to
// target coordinates, the horizon limit and the search for the pulsar in the beam.
//
// Plain C++: the console window owns the timers, buttons and drawings and follows what this
// object tells it through a DriveListener. Prompts and beeps go through the Prompter.

#include <cstdint>
#include <string>

#include "catalogue/plsr_list.h"
#include "catalogue/plsr_rec.h"
#include "foundation/station_time.h"
#include "platform/prompter.h"
#include "settings/options_record.h"

namespace lab {

// The direction in which a slew moves the telescope. For the N and S buttons it names the
// button, not the sense of motion: over a pole the buttons trade their motion (see PoleFlipped).
enum class SlewDirection : std::uint8_t { North = 0, South = 1, East = 2, West = 3 };

// What the console window does when the telescope's state changes. Every enabling named here is
// the whole rule: the window does exactly this and nothing else.
class DriveListener {
public:
    virtual ~DriveListener() = default;

    // "Tracking" toggled the clock drive: the drive label reads "On" or "Off"; the "Hot List"
    // menu and "Set Coordinates" are enabled iff `on`.
    virtual void DriveSwitched(bool on) = 0;
    // The clock tick turned the drive off at the western limit: the drive label reads "Off";
    // the "Hot List" menu and "Set Coordinates" keep their state. The message follows.
    virtual void WesternLimitReached() = 0;

    // An N/S/E/W press started a manual slew: start the manual-slew timer (100 ms, calling
    // ManualSlewTick); disable "Date/Time...", the three other direction buttons, the rate spin,
    // "Set Coordinates" and the "Hot List" menu. The pressed button stays enabled.
    virtual void ManualSlewStarted(SlewDirection direction) = 0;
    // The manual slew ended (the button let go, or the horizon limit): stop the manual-slew
    // timer; enable "Date/Time...", the rate spin, all four direction buttons, "Set Coordinates"
    // and the "Hot List" menu. At the horizon limit also disable "Add Current Item to List...";
    // the limit message follows.
    virtual void ManualSlewEnded(bool atHorizonLimit) = 0;
    // The telescope went over a celestial pole: with `flipped` the button of north is captioned
    // "S" and the button of south "N"; without, they read "N" and "S" again.
    virtual void PoleCrossed(bool flipped) = 0;

    // A target slew started: start the target-slew timer (100 ms, calling TargetSlewTick);
    // disable "Date/Time...", "Add Current Item to List...", the four direction buttons, the
    // rate spin and the "Hot List" menu. "Set Coordinates" stays enabled to suspend the slew.
    virtual void TargetSlewStarted() = 0;
    // The target-slew timer is held while the student is asked whether to terminate the slew
    // (`paused`), and runs again when the answer is No.
    virtual void TargetSlewPaused(bool paused) = 0;
    // The target slew ended (arrival or termination): stop the target-slew timer; enable
    // "Date/Time...", the four direction buttons, the "Hot List" menu and the rate spin, and
    // "Add Current Item to List..." when it was enabled as the slew started. On arrival the
    // "Slew Completed" message follows.
    virtual void TargetSlewEnded() = 0;

    // TelescopeRA, TelescopeDec or both moved: redraw the RA display (with tenths of seconds),
    // the Dec display and, in the sky-map view, the telescope marker.
    virtual void PointingChanged() = 0;
    // The slew-rate step changed: the rate label reads RateLabel().
    virtual void RateChanged(int rateStep) = 0;
    // The sky map's status line changed ("" clears it); shown in the sky-map view only.
    virtual void MapStatusChanged(const std::string& status) = 0;
};

// The radius of the search when the students ask what is in the beam (the Receiver button, the
// hot list's Add, the pulsar list), degrees; the clock tick searches within 5 degrees.
inline constexpr long double kAskedBeamRadiusDeg = 2.0L;

class TelescopeDrive {
public:
    // `options` is the window's working copy, read at each use; `stationTime` is the window's
    // station clock, set by every tick.
    TelescopeDrive(Prompter& prompts, const OptionsRecord& options, StationTime& stationTime,
                   DriveListener& listener);

    // --- state ---
    long double TelescopeRA() const { return telescopeRA_; }    // hours, [0, 24)
    long double TelescopeDec() const { return telescopeDec_; }  // degrees, within +-90
    long double HourAngle() const { return hourAngle_; }  // LST - TelescopeRA, hours, unreduced
    bool Tracking() const { return tracking_; }
    bool ManualSlewing() const { return manualSlewing_; }
    bool TargetSlewing() const { return targetSlewing_; }
    bool PoleFlipped() const { return poleFlipped_; }
    lab::SlewDirection SlewDirection() const { return slewDirection_; }
    bool TargetReached() const { return targetReached_; }  // the current axis has arrived
    int RateStep() const { return rateStep_; }             // 1..5
    long double SlewRate() const { return slewRate_; }     // arcseconds per slew tick
    long double SlewStep() const { return slewStep_; }     // per slew tick: degrees N/S, hours E/W
    long double TargetRA() const { return targetRA_; }     // hours, [0, 24)
    long double TargetDec() const { return targetDec_; }   // degrees
    // The target of the next StartTargetSlew, written by the coordinate dialog and the hot list.
    // A right ascension of 24 h (or any value outside [0, 24)) is taken into [0, 24).
    void SetTargetRA(long double hours);
    void SetTargetDec(long double degrees) { targetDec_ = degrees; }
    // Copy of the catalogue record of the pulsar in the beam; IsNone() when there is none.
    const PlsrRec& BeamPulsar() const { return beamPulsar_; }
    long double BeamDistance() const { return beamDistance_; }  // degrees from the pointing
    double ClockOffset() const { return clockOffset_; }  // simulated minus computer time, days
    long double Lst() const { return lst_; }  // local sidereal time of the last tick, hours
    const std::string& MapStatus() const { return mapStatus_; }
    // The rate label of the current step: "1/100", "1/10", "1", "10" or "100".
    std::string RateLabel() const;

    // The state at Run: drive off, no slews, not over a pole, rate step 4 ("10"), the telescope
    // at the zenith with right ascension and hour angle 0 (the first tick sets RA = LST).
    void Start();

    // The clock tick, once a second: station time = `computerNow` + ClockOffset, the local
    // sidereal time, the western limit of the drive, and either tracking (the right ascension
    // stays, the hour angle grows) or drifting (the hour angle stays, the sky moves through the
    // beam). While a receiver window exists the window passes the catalogue, and the pulsar
    // nearest the pointing within 5 degrees becomes BeamPulsar.
    void ClockTick(double computerNow, PlsrList* catalogueWhenReceiverOpen);

    // The pulsar nearest the pointing within `radiusDeg` becomes BeamPulsar (with its distance),
    // or BeamPulsar is cleared. True when one was found. The Receiver button and the pulsar list
    // search within 2 degrees.
    bool SearchBeam(PlsrList& catalogue, long double radiusDeg);

    // "Tracking": toggles the clock drive, except during a manual slew.
    void DriveBtnClick();

    // Left-button press on a direction button (the window checks the button): starts a manual
    // slew unless one runs.
    void PressDirection(lab::SlewDirection direction);
    // Left-button release on that button, wherever the pointer is by then: the slew ends, so
    // that the telescope never runs on with no button held. Returns true when the window must
    // run one clock tick at once (an E or W slew ended with the drive off).
    bool ReleaseDirection(lab::SlewDirection direction);
    // One step of the manual slew (manual-slew timer, every 100 ms).
    void ManualSlewTick();

    // The rate spin: one step up (to the options' MaxSlewRate) or down (to 1).
    void RateUp();
    void RateDown();
    // Steps the rate down until RateStep <= maxStep (never below 1); after the options change.
    void LimitRateTo(int maxStep);
    // The options were changed: the rate steps down to their MaxSlewRate, and the slew rate (and
    // the step of a slew under way) follows their BaseSlewRate at once.
    void FollowOptions();

    // True when a pointing (declination in degrees, hour angle in hours) is above the horizon
    // limit, or when slewing is not limited.
    bool IsAboveHorizon(long double decDeg, long double haHours) const;

    // "Set Coordinates". While a target slew runs, asks whether to terminate it and returns
    // false. Otherwise prepares the target (PrepareTarget) and returns true: the window shows the
    // coordinate dialog and, on OK, sets the target and calls StartTargetSlew.
    bool CoordinatesRequested();
    // Asks "Terminate Current Slew?" with the target-slew timer held; true when it was ended.
    bool SuspendTargetSlew();
    // A target never set (both exactly 0) becomes the current pointing, for the dialog to show.
    void PrepareTarget();

    // Checks the target, asks for confirmation and slews: at once in test mode, else through
    // TargetSlewTick. A transit telescope moves in declination only.
    void StartTargetSlew();
    // One step of the target slew (target-slew timer, every 100 ms): declination first, then
    // right ascension the shorter way round.
    void TargetSlewTick();

    // The date/time dialog was accepted with local date-time `dialogLocalDateTime`: the clock
    // offset follows from it, the station time and LST are set again, and the telescope keeps
    // its hour angle (its right ascension moves with the sky).
    void ApplyDateTime(double dialogLocalDateTime, double computerNow);

private:
    bool IsTransit() const { return options_.TelescopeType == 1; }
    int MaxRateStep() const;
    void SetRateStep(int step);
    void SetMapStatus(const std::string& status);
    void ArriveAtTarget();
    void StepTowardTargetRA();

    Prompter& prompts_;
    const OptionsRecord& options_;
    StationTime& time_;
    DriveListener& listener_;

    long double telescopeRA_ = 0;
    long double telescopeDec_ = 0;
    long double hourAngle_ = 0;
    bool tracking_ = false;
    bool manualSlewing_ = false;
    bool targetSlewing_ = false;
    bool poleFlipped_ = false;
    lab::SlewDirection slewDirection_ = lab::SlewDirection::North;
    bool targetReached_ = false;
    int rateStep_ = 4;
    long double slewRate_ = 0;
    long double slewStep_ = 0;
    long double targetRA_ = 0;
    long double targetDec_ = 0;
    PlsrRec beamPulsar_;
    long double beamDistance_ = 0;
    double clockOffset_ = 0;
    long double lst_ = 0;
    std::string mapStatus_;
};

}  // namespace lab
