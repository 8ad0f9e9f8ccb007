#pragma once
// A disk that fills up in the middle of a save, for tests. The saves and appends of safe_file.h
// ask Strikes before each write, flush and rename of a file; while a ScopedWriteFault
// lives, the n-th step of its kind fails with ENOSPC ("Disk Full!"). A failing write first
// writes half of its bytes, as a disk does that runs full. Without a fault the check is one
// pointer test. Only tests create faults; one at a time, on one thread.

namespace lab {

enum class WriteStep { Write, Flush, Rename };

class ScopedWriteFault {
public:
    // The `nth` step (counting from 1) of kind `step` fails while this object lives.
    explicit ScopedWriteFault(WriteStep step, int nth = 1);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

    // Steps of the fault's kind seen so far, and whether the fault has struck.
    int Seen() const { return seen_; }
    bool Struck() const { return struck_; }

    // True when this step of a save is to fail; counts the step.
    static bool Strikes(WriteStep step);

private:
    WriteStep step_;
    int nth_;
    int seen_ = 0;
    bool struck_ = false;
    ScopedWriteFault* previous_;
};

}  // namespace lab
