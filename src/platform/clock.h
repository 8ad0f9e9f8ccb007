#pragma once
// The computer's local clock as a date-time count: days since 30 December 1899 00:00 local
// time, the fraction being the time of day.

namespace lab {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// A clock that stands still until it is set or advanced: for tests and replays.
class ManualClock : public Clock {
public:
    explicit ManualClock(double now = 0) : now_(now) {}
    double Now() const override { return now_; }
    void Set(double now) { now_ = now; }
    void AdvanceSeconds(double seconds) { now_ += seconds / 86400.0; }

private:
    double now_;
};

}  // namespace lab
