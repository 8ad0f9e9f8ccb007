/*
 * Simulates the telescope mount: the station clock and local sidereal time, the clock drive,
 * manual slews from the direction buttons, and slews to a typed target. Each change is reported
 * through the listener, and the user is warned or asked through the prompter. ClockTick moves time
 * on and either follows the hour angle (driven) or keeps it and lets the right ascension drift
 * (drive off). ManualSlewTick and TargetSlewTick each move the pointing one step per call while
 * their flag is set. A target slew first moves in declination, then in right ascension, and
 * targetReached_ marks the end of each leg.
 */
#include "telescope/telescope_drive.h"

#include <algorithm>
#include <cmath>

#include "foundation/angles.h"
#include "foundation/sexagesimal.h"

namespace lab {

namespace {

constexpr int kTopRateStep = 5;  // "100"; there is no sixth step

bool IsNorthSouth(SlewDirection d) {
    return d == SlewDirection::North || d == SlewDirection::South;
}

const char* DirectionName(SlewDirection d) {
    switch (d) {
        case SlewDirection::North:
            return "North";
        case SlewDirection::South:
            return "South";
        case SlewDirection::East:
            return "East";
        case SlewDirection::West:
            return "West";
    }
    // Reached only for a value outside the four named directions.
    return "";
}

}  // namespace

TelescopeDrive::TelescopeDrive(Prompter& prompts, const OptionsRecord& options,
                               StationTime& stationTime, DriveListener& listener)
    : prompts_(prompts), options_(options), time_(stationTime), listener_(listener) {
    // The same rate that SetRateStep(4) gives: 10^(4−3) × BaseSlewRate.
    slewRate_ = 10.0L * options_.BaseSlewRate;
}

void TelescopeDrive::SetTargetRA(long double hours) {
    // 24 h is 0 h: an eastward slew could never reach a right ascension of 24 h.
    targetRA_ = NormalizeHours(hours);
}

std::string TelescopeDrive::RateLabel() const {
    // Step 1 gives "1/100" and step 5 gives "100". Any other step gives an empty label.
    static const char* const kLabels[] = {"1/100", "1/10", "1", "10", "100"};
    if (rateStep_ < 1 || rateStep_ > kTopRateStep) return "";
    return kLabels[rateStep_ - 1];
}

int TelescopeDrive::MaxRateStep() const {
    // An option of 0 allows step 1, and 9 allows step 5.
    return std::clamp<int>(options_.MaxSlewRate, 1, kTopRateStep);
}

void TelescopeDrive::SetRateStep(int step) {
    rateStep_ = step;
    // Rate = 10^(step−3) × base: step 1 is 0.01 × base, step 3 is base, step 5 is 100 × base. The
    // listener is told even when the step is unchanged.
    slewRate_ = RealPower(10, rateStep_ - 3) * options_.BaseSlewRate;
    listener_.RateChanged(rateStep_);
}

void TelescopeDrive::SetMapStatus(const std::string& status) {
    mapStatus_ = status;
    listener_.MapStatusChanged(mapStatus_);
}

void TelescopeDrive::Start() {
    tracking_ = false;
    manualSlewing_ = false;
    targetSlewing_ = false;
    poleFlipped_ = false;
    SetRateStep(4);
    telescopeRA_ = 0;
    hourAngle_ = 0;
    telescopeDec_ = RadToDeg(options_.Latitude);  // the zenith
    listener_.PointingChanged();
}

void TelescopeDrive::ClockTick(double computerNow, PlsrList* catalogueWhenReceiverOpen) {
    SetToNow(time_, computerNow + clockOffset_);
    // The hour angle the current right ascension would have now. With RA 5 h and LST 6 h it is 1
    // h.
    lst_ = LocalSiderealTime(time_, options_.Longitude);
    const long double ha = lst_ - telescopeRA_;

    bool westernLimit = false;
    // The western limit is checked only while the drive tracks on its own, not during a target
    // slew.
    if (tracking_ && !targetSlewing_ && !IsAboveHorizon(telescopeDec_, ha)) {
        tracking_ = false;
        westernLimit = true;
        listener_.WesternLimitReached();
    }

    if (tracking_ || manualSlewing_ || targetSlewing_) {
        hourAngle_ = ha;
    } else {
        // The drive is off: the telescope keeps its hour angle and the sky drifts through it.
        telescopeRA_ = NormalizeHours(lst_ - hourAngle_);
        listener_.PointingChanged();
    }

    // The beam is searched with a radius of 5 only when the caller passes a catalogue.
    if (catalogueWhenReceiverOpen != nullptr) SearchBeam(*catalogueWhenReceiverOpen, 5.0L);

    // Shown last, so that the tick has finished before the message box's own event loop runs
    // further ticks.
    if (westernLimit) {
        prompts_.Message("Horizon Limit Reached!",
                         "The Scope Has Reached the Western Limit!\r\n\r\n"
                         "The Clock Drive Has Been Turned Off.",
                         Buttons::Ok, Icon::Stop);
    }
}

bool TelescopeDrive::SearchBeam(PlsrList& catalogue, long double radiusDeg) {
    if (const PlsrRec* found = catalogue.FindNearest(radiusDeg, telescopeDec_, telescopeRA_)) {
        beamPulsar_ = *found;
        beamDistance_ = catalogue.LastDistance();
        return true;
    }
    // A miss clears the beam pulsar, so an earlier find is not shown as still in the beam.
    beamPulsar_ = PlsrRec{};
    beamDistance_ = 0;
    return false;
}

void TelescopeDrive::DriveBtnClick() {
    // The drive cannot be toggled during a manual slew, but it can during a target slew.
    if (manualSlewing_) return;
    tracking_ = !tracking_;
    listener_.DriveSwitched(tracking_);
}

void TelescopeDrive::PressDirection(lab::SlewDirection direction) {
    // Only one slew runs at a time. A press during any slew is ignored.
    if (manualSlewing_ || targetSlewing_) return;
    slewDirection_ = direction;
    // The step per tick is slewRate_/3600 in declination, and a fifteenth of that in right
    // ascension, since one hour spans 15 degrees.
    const long double degrees = slewRate_ / 3600;
    switch (direction) {
        case SlewDirection::North:
            slewStep_ = degrees;
            break;
        case SlewDirection::South:
            slewStep_ = -degrees;
            break;
        case SlewDirection::East:
            slewStep_ = degrees / 15;
            break;
        case SlewDirection::West:
            slewStep_ = -degrees / 15;
            break;
    }
    manualSlewing_ = true;
    listener_.ManualSlewStarted(direction);
}

bool TelescopeDrive::ReleaseDirection(lab::SlewDirection direction) {
    // Only the release of the pressed direction ends the slew.
    if (!manualSlewing_ || direction != slewDirection_) return false;
    manualSlewing_ = false;
    listener_.ManualSlewEnded(false);
    // True only when an east or west slew ends while the drive is off.
    return !IsNorthSouth(direction) && !tracking_;
}

void TelescopeDrive::ManualSlewTick() {
    if (!manualSlewing_) return;
    // The step is made on copies, so a step that would go below the horizon leaves the pointing
    // untouched.
    long double ra = telescopeRA_;
    long double dec = telescopeDec_;
    long double ha = hourAngle_;
    bool overPole = false;
    if (IsNorthSouth(slewDirection_)) {
        // Past the pole, north runs toward falling declination, hence the flip. For example,
        // 89.999 + 0.002 = 90.001 folds to 89.999, and RA and HA move by 12 h.
        dec = poleFlipped_ ? dec - slewStep_ : dec + slewStep_;
        if (std::fabs(dec) > 90) {
            overPole = true;
            dec = dec > 0 ? 180 - dec : -180 - dec;
            ra += 12;
            ha += 12;
        }
    } else {
        // East raises RA and lowers HA, because HA = LST − RA.
        ra += slewStep_;
        ha -= slewStep_;
    }

    if (IsAboveHorizon(dec, ha)) {
        // The pole counts as crossed only when the telescope really moves over it.
        if (overPole) {
            prompts_.Beep();
            poleFlipped_ = !poleFlipped_;
            listener_.PoleCrossed(poleFlipped_);
        }
        // Only RA is brought back into 0..24 h; the hour angle is kept as it is.
        telescopeRA_ = NormalizeHours(ra);
        telescopeDec_ = dec;
        hourAngle_ = ha;
        listener_.PointingChanged();
        return;
    }

    // Reaching the horizon ends the manual slew, and the message names the direction of the slew.
    manualSlewing_ = false;
    listener_.ManualSlewEnded(true);
    prompts_.Message("Slew Limit Reached!",
                     std::string("The Scope Has Reached the ") + DirectionName(slewDirection_) +
                         " Horizon Limit!",
                     Buttons::Ok, Icon::Stop);
}

void TelescopeDrive::RateUp() {
    if (rateStep_ < MaxRateStep()) SetRateStep(rateStep_ + 1);
}

void TelescopeDrive::RateDown() {
    if (rateStep_ > 1) SetRateStep(rateStep_ - 1);
}

void TelescopeDrive::LimitRateTo(int maxStep) {
    while (rateStep_ > std::max(maxStep, 1)) SetRateStep(rateStep_ - 1);
}

void TelescopeDrive::FollowOptions() {
    LimitRateTo(options_.MaxSlewRate);
    // Applied again even when the step did not change, so that a new BaseSlewRate takes effect.
    SetRateStep(rateStep_);
    if (manualSlewing_ || targetSlewing_) {
        // The step of the running slew, in its direction: north and east move forward.
        const long double step =
            IsNorthSouth(slewDirection_) ? slewRate_ / 3600 : slewRate_ / 3600 / 15;
        const bool forward =
            slewDirection_ == SlewDirection::North || slewDirection_ == SlewDirection::East;
        slewStep_ = forward ? step : -step;
    }
}

// Altitude follows from sin alt = sin dec · sin lat + cos dec · cos HA · cos lat. Latitude and
// HorizonLimit are used in radians. With dec equal to the latitude and HA 0, the altitude is 90°.
// With LimitSlewing off, every position passes, including |dec| > 90.
bool TelescopeDrive::IsAboveHorizon(long double decDeg, long double haHours) const {
    if (!options_.LimitSlewing) return true;
    const long double dec = DegToRad(decDeg);
    const long double ha = haHours * TwoPi / 24;
    const long double lat = options_.Latitude;
    const long double altitude =
        SafeArcSin(std::sin(dec) * std::sin(lat) + std::cos(dec) * std::cos(ha) * std::cos(lat));
    if (altitude <= options_.HorizonLimit) return false;
    return std::fabs(decDeg) <= 90;
}

// During a target slew this offers to end it and answers false. Otherwise it readies the target
// and answers true.
bool TelescopeDrive::CoordinatesRequested() {
    if (targetSlewing_) {
        SuspendTargetSlew();
        return false;
    }
    PrepareTarget();
    return true;
}

bool TelescopeDrive::SuspendTargetSlew() {
    if (!targetSlewing_) return false;
    // The slew is paused while the question is open, and resumed unless the answer is Yes.
    listener_.TargetSlewPaused(true);
    if (prompts_.Message("Slew Suspended", "Terminate Current Slew?", Buttons::YesNo,
                         Icon::Question) != Answer::Yes) {
        listener_.TargetSlewPaused(false);
        return false;
    }
    targetSlewing_ = false;
    SetMapStatus("");
    listener_.TargetSlewEnded();
    return true;
}

void TelescopeDrive::PrepareTarget() {
    // A target of exactly 0 h, 0° counts as unset and is replaced by the current pointing, which
    // also happens to a real target at that point.
    if (targetRA_ == 0 && targetDec_ == 0) {
        targetRA_ = telescopeRA_;
        targetDec_ = telescopeDec_;
    }
}

void TelescopeDrive::StartTargetSlew() {
    if (targetRA_ == telescopeRA_ && targetDec_ == telescopeDec_) {
        prompts_.Message("No Slew Needed!", "Telescope is at Target Coordinates!", Buttons::Ok,
                         Icon::Warning);
        return;
    }
    const std::string raText = FormatDms(2, " Hr   ", " M   ", " S", targetRA_);
    const std::string decText = FormatDms(1, " Deg   ", " '   ", " \"", targetDec_);

    // The hour angle the target has now.
    const long double h = lst_ - targetRA_;
    std::string question;
    // When IsTransit() holds, only declination is slewed, and the horizon check uses the
    // telescope's own hour angle.
    if (IsTransit()) {
        if (prompts_.Message("Meridian Transit Telescope",
                             "Telescope Can Slew in Declination Only.", Buttons::OkCancel,
                             Icon::Information) == Answer::Cancel) {
            return;
        }
        if (!IsAboveHorizon(targetDec_, hourAngle_)) {
            prompts_.Message("Cannot Perform Slew",
                             "Target Declination is Below the Horizon!\r\n\r\nDec: " + decText,
                             Buttons::Ok, Icon::Stop);
            return;
        }
        question = "Slew Telescope to Target Declination?\r\n\r\nDec: " + decText;
    } else {
        const std::string coordinates = "RA:  " + raText + "\r\n" + "Dec: " + decText;
        if (!IsAboveHorizon(targetDec_, h)) {
            prompts_.Message("Cannot Perform Slew",
                             "Target Coordinates are Below the Horizon!\r\n\r\n" + coordinates,
                             Buttons::Ok, Icon::Stop);
            return;
        }
        question = "Slew Telescope to Target Coordinates?\r\n\r\n" + coordinates;
    }

    if (prompts_.Message("Confirm Slew", question, Buttons::YesNo, Icon::Question) != Answer::Yes) {
        return;
    }
    while (rateStep_ < MaxRateStep()) RateUp();
    slewStep_ = slewRate_ / 3600;

    // Test mode jumps straight to the target with no ticks.
    if (options_.TestMode) {
        telescopeDec_ = targetDec_;
        if (!IsTransit()) {
            telescopeRA_ = NormalizeHours(targetRA_);
            hourAngle_ = h;
        }
        listener_.PointingChanged();
        return;
    }

    // An equal declination goes North and is reached on the first tick.
    if (targetDec_ < telescopeDec_) {
        slewDirection_ = SlewDirection::South;
        slewStep_ = -slewStep_;
    } else {
        slewDirection_ = SlewDirection::North;
    }
    targetSlewing_ = true;
    targetReached_ = false;
    listener_.TargetSlewStarted();
    SetMapStatus("Slewing to Target Declination");
}

void TelescopeDrive::TargetSlewTick() {
    if (!targetSlewing_) return;

    if (IsNorthSouth(slewDirection_) && targetReached_) {
        if (IsTransit()) {
            // targetReached_ stays true here, so the slew arrives at once below.
            slewDirection_ = SlewDirection::West;  // the declination alone was asked for
        } else {
            long double d = targetRA_ - telescopeRA_;
            // The other way round is shorter: target 2 h with the telescope at 20 h gives d = −18,
            // flipped to 18, so the slew goes East through 24 h (6 h).
            if (std::fabs(d) > 12) d = -d;  // the shorter way round
            slewDirection_ = d > 0 ? SlewDirection::East : SlewDirection::West;
            targetReached_ = std::fabs(d) <= 0.00001L;
            // For West, d is negative, so the step is negative.
            slewStep_ = SignOf(d) * slewRate_ / 3600 / 15;
            SetMapStatus("Slewing to Target Right Ascension");
        }
    }

    if (!IsNorthSouth(slewDirection_) && targetReached_) {
        ArriveAtTarget();
        return;
    }

    switch (slewDirection_) {
        case SlewDirection::North:
            telescopeDec_ += slewStep_;
            if (telescopeDec_ >= targetDec_) {
                telescopeDec_ = targetDec_;
                targetReached_ = true;
            }
            break;
        case SlewDirection::South:
            telescopeDec_ += slewStep_;
            if (telescopeDec_ <= targetDec_) {
                telescopeDec_ = targetDec_;
                targetReached_ = true;
            }
            break;
        case SlewDirection::East:
        case SlewDirection::West:
            StepTowardTargetRA();
            break;
    }
    listener_.PointingChanged();
}

// With East, RA 23.999, target 0.0005 and step 0.002: remaining = 0.0015, which is no more than
// the step. The move is 0.0015 and RA is set exactly to the target.
void TelescopeDrive::StepTowardTargetRA() {
    // The way still to go in the slew's sense, through 0/24 h where the path crosses it, so that
    // a step that passes both 24 h and the target stops on the target.
    const bool east = slewDirection_ == SlewDirection::East;
    const long double remaining =
        east ? NormalizeHours(targetRA_ - telescopeRA_) : NormalizeHours(telescopeRA_ - targetRA_);
    long double move = slewStep_;
    if (std::fabs(slewStep_) >= remaining) {
        move = east ? remaining : -remaining;
        targetReached_ = true;
    }
    hourAngle_ -= move;
    telescopeRA_ = targetReached_ ? targetRA_ : NormalizeHours(telescopeRA_ + move);
}

void TelescopeDrive::ArriveAtTarget() {
    targetSlewing_ = false;
    SetMapStatus("");
    // The listener hears that the slew ended before the message box opens.
    listener_.TargetSlewEnded();
    prompts_.Message("Slew Completed", "Telescope Has Reached the Target Coordinates", Buttons::Ok,
                     Icon::Information);
}

void TelescopeDrive::ApplyDateTime(double dialogLocalDateTime, double computerNow) {
    SetToNow(time_, computerNow);
    // The offset is the dialog's local time minus the computer's, both read at the same
    // computerNow. Later ticks add it, so the clock runs on from the dialog's value.
    clockOffset_ = dialogLocalDateTime - time_.LocalDateTime;
    SetToNow(time_, computerNow + clockOffset_);
    lst_ = LocalSiderealTime(time_, options_.Longitude);
    // The hour angle is kept and RA follows the new LST, so the telescope keeps its place relative
    // to the meridian.
    telescopeRA_ = NormalizeHours(lst_ - hourAngle_);
    listener_.PointingChanged();
}

}  // namespace lab
