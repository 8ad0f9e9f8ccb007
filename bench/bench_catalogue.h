#pragma once
// The shipped catalogue for the benchmarks.

#include <string>

#include "catalogue/plsr_list.h"

namespace lab::bench {

inline const char* const kCatalogue = LAB_DATA_DIR "/PULSARS.DAT";

// The catalogue record with this B1950 name, copied as the main window copies BeamPulsar; an
// empty record when there is none.
inline PlsrRec CataloguePulsar(const std::string& b50Name) {
    PlsrList list(kCatalogue);
    list.Records().Reset();
    while (const PlsrRec* r = list.Records().Next()) {
        if (r->B50Name.str() == b50Name) return *r;
    }
    return {};
}

}  // namespace lab::bench
