/*
 * Builds each text of a receiver window from plain numbers and a catalogue record, with no shared
 * state between the functions. Both caption functions end with Utf8Prefix, so an unusually long
 * pulsar name or a wide beam text is cut at a character boundary instead of spilling over the
 * caption.
 */
#include "receivers/receiver_texts.h"

#include "catalogue/pulsar_data.h"
#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"
#include "foundation/utf8_text.h"

namespace lab {

std::string CaptionInfoText(std::int32_t apertureM, long double beamWidthDeg,
                            long double beamHalfWidthDeg) {
    std::string text = "   Aperture: " + std::to_string(apertureM) + " Meters    ";
    // A width of 0 or below selects the HPBW form. For example, beamHalfWidthDeg 0.5 passes a full
    // width of 1 degree to FormatDm.
    if (beamWidthDeg > 0) {
        text += "Effective FOV: " + FormatFixed(2, beamWidthDeg) + " Deg";
    } else {
        std::string width = FormatDm(1, " Deg ", "'", 2 * beamHalfWidthDeg);
        // Drops the blanks FormatDm may lead with, so the width follows the colon directly. A text
        // of only blanks gives npos here, and erase then empties it.
        width.erase(0, width.find_first_not_of(' '));
        text += "\rBeam (HPBW): " + width;
    }
    return Utf8Prefix(text, 60);
}

std::string CaptionPrefixText(int rcvrIndex, bool inBeam, const PlsrRec* beam,
                              std::uint8_t pulsarIdMode) {
    std::string text;
    // rcvrIndex counts from 0, so index 1 is shown as "Receiver 2".
    if (rcvrIndex > 0) {
        text = "Receiver " + std::to_string(rcvrIndex + 1) + " (Slave)";
    } else if (pulsarIdMode == 0) {
        text = "Receiver 1";
    } else if (!inBeam || beam == nullptr) {
        text = "No Pulsar in Beam!";
    } else {
        text = "Pulsar " + IdentifiedName(*beam, pulsarIdMode);
    }
    return Utf8Prefix(text, 32);
}

std::string IncrementText(int incrIndex) {
    switch (incrIndex) {
        case 1:
            return "0.01";
        case 2:
            return "0.10";
        case 3:
            return "1.00";
        case 4:
            return "10.0";
        default:
            return "100";
    }
}

std::string SweepLabelText(long double horzSecs) {
    return FormatFixed(1, horzSecs) + " Sec ";
}

std::string FreqLabelText(long double freqMHz) {
    std::string text = FormatFixed(2, freqMHz) + " MHz ";
    // "408.00 MHz " has 11 characters, so one blank is put in front.
    if (text.size() < 12) text.insert(0, 12 - text.size(), ' ');
    return text;
}

std::string CursorTimeText(int column, long double sweepSecs, int lastColumn) {
    const long double rounded = RoundHalfEven(sweepSecs);
    // Worked cases: 0.5 s rounds half-even to 0, giving 5 decimals. 2.5 s rounds to 2, giving 3
    // decimals. 4 s gives 2 decimals.
    const int decimals = rounded > 3 ? 2 : 5 - static_cast<int>(rounded);
    // Column 0 reads 0, and column lastColumn reads the whole sweep time.
    std::string text = FormatFixed(decimals, column * sweepSecs / lastColumn) + " Sec";
    // With a 10 s sweep, column 25 of 100 gives "2.50 Sec" (8 characters), which becomes "  2.50
    // Sec". "10.00 Sec" already has 9 characters and gets no blanks.
    if (rounded > 9 && text.size() < 9) text.insert(0, "  ");
    return text;
}

}  // namespace lab
