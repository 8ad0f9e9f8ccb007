/*
 * Keeps the innermost living fault in one file-wide pointer; each fault stacks on the one before
 * it and restores it when destroyed.
 */
#include "foundation/write_fault.h"

namespace lab {

namespace {

ScopedWriteFault* activeFault = nullptr;

}  // namespace

ScopedWriteFault::ScopedWriteFault(WriteStep step, int nth)
    : step_(step), nth_(nth), previous_(activeFault) {
    activeFault = this;
}

ScopedWriteFault::~ScopedWriteFault() {
    activeFault = previous_;
}

bool ScopedWriteFault::Strikes(WriteStep step) {
    ScopedWriteFault* fault = activeFault;
    if (fault == nullptr || fault->step_ != step) return false;
    // Only the nth matching step strikes; later steps of that kind pass.
    if (++fault->seen_ != fault->nth_) return false;
    fault->struck_ = true;
    return true;
}

}  // namespace lab
