#!/usr/bin/env python3
"""Convert the public pulsar catalogue database into the observatory's PULSARS.DAT.

Usage:
    python3 tools/convert_catalogue.py INPUT.db OUTPUT.DAT

INPUT is the plain-text pulsar database: one block per pulsar of
``KEY value [uncertainty] [reference]`` lines, blocks separated by lines that
begin with ``@``; lines that begin with ``#`` are comments.  OUTPUT is the
observatory's catalogue: one pulsar per line, ASCII, LF line ends, no header,
every line exactly 454 characters, fields in fixed columns (counted from 0):

    field    first column  width  content
    J00Name       0          12   J2000 name with its "J", left-aligned
    B50Name      12           8   B1950 name with its "B", left-aligned, blank if none
    RA           20          16   right ascension, decimal degrees (J2000)
    Dec          62          16   declination, decimal degrees (J2000)
    P           208          22   period, s
    PDot        240          16   period derivative, s/s
    PEpoch      266          14   epoch of the period, MJD
    Bkg         336           8   sky background temperature at 408 MHz, K
    DM          350          14   dispersion measure, pc/cm^3
    W50         410          10   pulse width at half maximum, ms
    S400        430           8   flux density at 400 MHz, mJy
    S600        438           8   flux density at 600 MHz, mJy
    S1400       446           8   flux density at 1400 MHz, mJy

All other columns are blanks.  Numbers use "." as the decimal point (an
exponent such as 1.5E-15 where a plain form does not fit), are right-aligned
and are always preceded by at least one blank, so that no number touches its
neighbour.  Lines are sorted by right ascension, ties by J2000 name.

Conversion rules
----------------
Selection.  Only radio pulsars are kept: a block needs a position, a period, a
dispersion measure and at least one usable radio flux density.  Blocks without
DM are treated as radio-quiet and left out.  A flux density is any key
``S<freq>`` with the frequency in MHz, or ``S<freq>G`` with the frequency in
GHz (e.g. S150G, 150 GHz).  Flux densities of zero or below (the catalogue
rounds some faint detections to 0.00) carry no usable value and are ignored.

Repeated keys.  Where a block repeats a key, the first occurrence is used,
except for flux densities: several values at one frequency are combined into
their geometric mean.

Names.  J00Name is PSRJ with its "J", cut to 12 characters.  B50Name is PSRB
with its "B" when it fits in 8 characters; a longer B1950 name (globular-cluster
members such as B2127+11D, or B1913+167) is left blank rather than cut, since
the cut name would be another pulsar's (B1913+167 would read B1913+16); such a
pulsar is known by its J2000 name.  Blank also when the pulsar has no B1950
name.

Position.  RA/Dec from RAJ/DECJ (sexagesimal "hh:mm:ss.s", "+dd:mm:ss.s"; the
minutes and seconds may be missing; a declination without sign is north; the
sign is taken from the text so that "-00:30" is south).  Where only ecliptic
coordinates are given, ELONG/ELAT (degrees, ecliptic of J2000) are rotated to
J2000 equatorial coordinates with the IERS 2003 obliquity of the ecliptic,
84381.406 arcsec (23.4392794 deg).  Written as decimal degrees with 10
decimals, RA in [0, 360).

Period.  P from P0 as written in the catalogue (full precision), else 1/F0
computed to as many significant digits as F0 has.

Period derivative.  PDot from P1 as written, else -F1/F0^2 to as many
significant digits as F1 has; 0 when neither is known.

Epoch.  PEpoch from PEPOCH (MJD), else POSEPOCH; 55000 when neither is given.

Flux densities.  S400, S600 and S1400 (mJy) are the measured values where the
catalogue has them.  Others follow a power law S = S0 (f/f0)^alpha through the
measured flux densities at any frequencies:
  * alpha = SPINDX where the catalogue gives it, anchored at the measured point
    nearest to the target frequency in log frequency (the lower frequency on a
    tie);
  * otherwise, with two or more distinct measured frequencies, alpha is the
    least-squares slope of log S against log f; the line is then refitted
    through the points with the (possibly clamped) slope;
  * with a single measured point, alpha = -1.6 from that point.
Any index is clamped to [-4, +1] to avoid absurd extrapolations.  Derived
values are written with 4 significant digits.

Pulse width.  W50 (ms) from W50; when missing, 0.5 x W10; else 5 % of the
period.

Sky background.  The catalogue has no background temperature.  Bkg is the
408 MHz sky brightness from a smooth model of the Galaxy's synchrotron sky,
in galactic coordinates (l, b) obtained from J2000 RA/Dec with the standard
ICRS-to-galactic rotation; dl is l wrapped into (-180, 180] deg:

    T = T_iso + T_halo + T_disk + T_gc                                [K]
    T_iso  = 14                           (extragalactic and isotropic part)
    T_halo = 5 (1 + 0.8 cos^2(b) (1 + cos l)/2) / sqrt(sin^2(b) + 0.15^2)
                                          (thick emitting layer, brighter
                                           towards the inner Galaxy)
    T_disk = A(l) sech(b / w(l)),  A(l) = 45 + 220 exp(-(dl/60)^2),
                                   w(l) = 2.5 + 3 (1 - cos l)/2   [deg]
                                          (thin disk, bright and narrow towards
                                           the inner Galaxy, faint and wider
                                           towards the anticentre)
    T_gc   = 650 exp(-(dl^2 + b^2) / (2 x 1.5^2))   (galactic centre region)

This gives about 19 K at the galactic poles, 20 to 40 K at high latitudes,
about 90 K in the plane towards the anticentre, 200 to 300 K in the inner
plane and about 1000 K at the galactic centre.  It falls steadily with |b| at
every longitude.  Written with 2 decimals.
"""

import math
import re
import sys
from decimal import Decimal, InvalidOperation, localcontext

LINE_LENGTH = 454

# (name, first column, width)
COLUMNS = (
    ("J00Name", 0, 12),
    ("B50Name", 12, 8),
    ("RA", 20, 16),
    ("Dec", 62, 16),
    ("P", 208, 22),
    ("PDot", 240, 16),
    ("PEpoch", 266, 14),
    ("Bkg", 336, 8),
    ("DM", 350, 14),
    ("W50", 410, 10),
    ("S400", 430, 8),
    ("S600", 438, 8),
    ("S1400", 446, 8),
)
NAME_FIELDS = ("J00Name", "B50Name")
B50NAME_WIDTH = next(width for name, _, width in COLUMNS if name == "B50Name")
TARGET_FREQUENCIES = (("S400", 400.0), ("S600", 600.0), ("S1400", 1400.0))

OBLIQUITY_DEG = 84381.406 / 3600.0
DEFAULT_EPOCH_MJD = Decimal("55000")
SINGLE_POINT_INDEX = -1.6
INDEX_MIN, INDEX_MAX = -4.0, 1.0
DERIVED_FLUX_DIGITS = 4
WIDTH_FROM_W10 = Decimal("0.5")
WIDTH_PERIOD_FRACTION = Decimal("0.05")

# ICRS (J2000) equatorial to galactic rotation.
EQ_TO_GAL = (
    (-0.0548755604162154, -0.8734370902348850, -0.4838350155487132),
    (0.4941094278755837, -0.4448296299600112, 0.7469822444972189),
    (-0.8676661490190047, -0.1980763734312015, 0.4559837761750669),
)

# Sky background model constants (K, degrees).
BKG_ISO = 14.0
BKG_HALO = 5.0
BKG_HALO_INNER = 0.8
BKG_HALO_SOFTENING = 0.15
BKG_DISK_BASE = 45.0
BKG_DISK_INNER = 220.0
BKG_DISK_INNER_SCALE = 60.0
BKG_DISK_WIDTH_INNER = 2.5
BKG_DISK_WIDTH_GROWTH = 3.0
BKG_GC = 650.0
BKG_GC_SIGMA = 1.5

FLUX_KEY = re.compile(r"^S(\d+(?:\.\d+)?)(G?)$")


class ConversionError(ValueError):
    """A block whose values cannot be used."""


# ---------------------------------------------------------------- reading


def read_blocks(lines):
    """Yield one list of (key, value) pairs per pulsar block."""
    block = []
    for raw in lines:
        line = raw.strip()
        if line.startswith("@"):
            if block:
                yield block
            block = []
            continue
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        if len(parts) >= 2:
            block.append((parts[0], parts[1]))
    if block:
        yield block


def first_values(block):
    """The first value of every key in the block."""
    values = {}
    for key, value in block:
        values.setdefault(key, value)
    return values


def number(text):
    """A finite Decimal from catalogue text, or None."""
    if text is None:
        return None
    try:
        value = Decimal(text)
    except InvalidOperation:
        return None
    return value if value.is_finite() else None


def significant_digits(value):
    """Digits of the coefficient as written: "1.0E-14" has 2, "0.0041" has 2."""
    return max(len(value.as_tuple().digits), 1)


def parse_sexagesimal(text):
    """Degrees-or-hours from "[+-]dd[:mm[:ss.s]]"; the sign comes from the text."""
    text = text.strip()
    sign = -1.0 if text.startswith("-") else 1.0
    parts = text.lstrip("+-").split(":")
    if not 1 <= len(parts) <= 3:
        raise ConversionError("bad sexagesimal value " + text)
    try:
        numbers = [float(p) for p in parts]
    except ValueError:
        raise ConversionError("bad sexagesimal value " + text) from None
    if any(n < 0 for n in numbers) or any(n >= 60 for n in numbers[1:]):
        raise ConversionError("bad sexagesimal value " + text)
    total = numbers[0]
    if len(numbers) > 1:
        total += numbers[1] / 60.0
    if len(numbers) > 2:
        total += numbers[2] / 3600.0
    return sign * total


def unit_vector(lon_deg, lat_deg):
    lon, lat = math.radians(lon_deg), math.radians(lat_deg)
    return (math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat))


def vector_angles(v):
    x, y, z = v
    lon = math.degrees(math.atan2(y, x)) % 360.0
    lat = math.degrees(math.atan2(z, math.hypot(x, y)))
    return lon, lat


def ecliptic_to_equatorial(elong_deg, elat_deg):
    """J2000 RA, Dec in degrees from ecliptic longitude and latitude of J2000."""
    x, y, z = unit_vector(elong_deg, elat_deg)
    eps = math.radians(OBLIQUITY_DEG)
    ce, se = math.cos(eps), math.sin(eps)
    return vector_angles((x, y * ce - z * se, y * se + z * ce))


def equatorial_to_galactic(ra_deg, dec_deg):
    v = unit_vector(ra_deg, dec_deg)
    g = tuple(sum(row[i] * v[i] for i in range(3)) for row in EQ_TO_GAL)
    return vector_angles(g)


def sky_background_408(ra_deg, dec_deg):
    """Sky brightness temperature at 408 MHz in K towards J2000 RA, Dec (degrees)."""
    l, b = equatorial_to_galactic(ra_deg, dec_deg)
    dl = l - 360.0 if l > 180.0 else l
    cos_l = math.cos(math.radians(l))
    sin_b = math.sin(math.radians(b))
    cos2_b = 1.0 - sin_b * sin_b
    inner = (1.0 + cos_l) / 2.0
    halo = (BKG_HALO * (1.0 + BKG_HALO_INNER * cos2_b * inner)
            / math.sqrt(sin_b * sin_b + BKG_HALO_SOFTENING ** 2))
    amplitude = BKG_DISK_BASE + BKG_DISK_INNER * math.exp(-(dl / BKG_DISK_INNER_SCALE) ** 2)
    width = BKG_DISK_WIDTH_INNER + BKG_DISK_WIDTH_GROWTH * (1.0 - cos_l) / 2.0
    disk = amplitude / math.cosh(b / width)
    centre = BKG_GC * math.exp(-(dl * dl + b * b) / (2.0 * BKG_GC_SIGMA ** 2))
    return BKG_ISO + halo + disk + centre


# ---------------------------------------------------------------- flux densities


def flux_points(block):
    """{frequency MHz: geometric mean of the positive flux densities at it}."""
    samples = {}
    for key, value in block:
        match = FLUX_KEY.match(key)
        if not match:
            continue
        frequency = float(match.group(1)) * (1000.0 if match.group(2) else 1.0)
        flux = number(value)
        if frequency <= 0 or flux is None or flux <= 0:
            continue
        samples.setdefault(frequency, []).append(flux)
    points = {}
    for frequency, fluxes in samples.items():
        if len(fluxes) == 1:
            points[frequency] = fluxes[0]
        else:
            log_mean = sum(math.log(float(f)) for f in fluxes) / len(fluxes)
            points[frequency] = round_significant(Decimal(repr(math.exp(log_mean))),
                                                  DERIVED_FLUX_DIGITS)
    return points


def clamp_index(alpha):
    return min(INDEX_MAX, max(INDEX_MIN, alpha))


def spectrum(points, catalogue_index):
    """A function giving the flux density at a frequency, and a description of its law.

    points: {frequency: flux}, at least one.
    """
    logs = sorted((math.log10(f), math.log10(float(s))) for f, s in points.items())
    if catalogue_index is not None:
        alpha = clamp_index(float(catalogue_index))

        def at(frequency):
            target = math.log10(frequency)
            # Nearest measured point in log frequency; the lower one on a tie.
            lf, ls = min(logs, key=lambda p: (abs(p[0] - target), p[0]))
            return 10.0 ** (ls + alpha * (target - lf))

        return at, "index"
    if len(logs) >= 2:
        n = len(logs)
        mean_x = sum(x for x, _ in logs) / n
        mean_y = sum(y for _, y in logs) / n
        sxx = sum((x - mean_x) ** 2 for x, _ in logs)
        sxy = sum((x - mean_x) * (y - mean_y) for x, y in logs)
        alpha = clamp_index(sxy / sxx)
        intercept = sum(y - alpha * x for x, y in logs) / n
        return (lambda frequency: 10.0 ** (intercept + alpha * math.log10(frequency))), "fit"
    (lf, ls), = logs
    return (lambda frequency: 10.0 ** (ls + SINGLE_POINT_INDEX * (math.log10(frequency) - lf))), "single"


# ---------------------------------------------------------------- formatting


def round_significant(value, digits):
    if value == 0:
        return Decimal(0)
    exponent = value.adjusted() - digits + 1
    with localcontext() as ctx:
        ctx.prec = max(digits + 5, 28)
        rounded = value.quantize(Decimal(1).scaleb(exponent))
    # Drop the trailing zeros of the rounding (Decimal("3.600") -> 3.6).
    return rounded.normalize()


def plain_text(value):
    return format(value, "f")


def exponent_text(value):
    mantissa_digits = significant_digits(value)
    text = format(value, ".%dE" % (mantissa_digits - 1))
    mantissa, exponent = text.split("E")
    sign = exponent[0]
    return "%sE%s%02d" % (mantissa, sign if sign == "-" else "+", abs(int(exponent)))


def number_text(value, max_length, digits=None):
    """Shortest faithful text of value in at most max_length characters.

    Keeps all digits of value (or `digits` significant ones), dropping digits
    only where the text would not fit otherwise.
    """
    if not isinstance(value, Decimal):
        value = Decimal(repr(float(value)))
    if value == 0:
        return "0"
    if digits is None:
        digits = significant_digits(value)
    for d in range(digits, 0, -1):
        v = round_significant(value, d) if d < significant_digits(value) else value
        candidates = [exponent_text(v)]
        if abs(v) >= Decimal("0.0001"):
            candidates.insert(0, plain_text(v))
        for text in candidates:
            if len(text) <= max_length:
                return text
    raise ConversionError("value %s does not fit in %d characters" % (value, max_length))


def fixed_text(value, decimals, max_length):
    text = "%.*f" % (decimals, value)
    if len(text) > max_length:
        raise ConversionError("value %s does not fit in %d characters" % (text, max_length))
    return text


def format_line(fields):
    line = [" "] * LINE_LENGTH
    for name, start, width in COLUMNS:
        text = fields.get(name, "")
        if name in NAME_FIELDS:
            text = text[:width].ljust(width)
        else:
            if len(text) > width - 1:
                raise ConversionError("%s text %r is wider than its column" % (name, text))
            text = text.rjust(width)
        line[start:start + width] = text
    return "".join(line)


# ---------------------------------------------------------------- conversion


class Pulsar:
    def __init__(self, fields, notes):
        self.fields = fields
        self.notes = notes

    def sort_key(self):
        return (float(self.fields["RA"]), self.fields["J00Name"])


class LeftOut(Exception):
    """A pulsar that is not a radio pulsar the observatory can observe."""

    def __init__(self, reason):
        super().__init__(reason)
        self.reason = reason


def position(values, notes):
    if "RAJ" in values and "DECJ" in values:
        ra = parse_sexagesimal(values["RAJ"]) * 15.0
        dec = parse_sexagesimal(values["DECJ"])
        if not (0.0 <= ra < 360.0 and -90.0 <= dec <= 90.0):
            raise ConversionError("position out of range")
        return ra, dec
    elong, elat = number(values.get("ELONG")), number(values.get("ELAT"))
    if elong is not None and elat is not None:
        if not -90 <= elat <= 90:
            raise ConversionError("ecliptic latitude out of range")
        notes.append("ecliptic position")
        return ecliptic_to_equatorial(float(elong), float(elat))
    raise LeftOut("no position")


def period(values, notes):
    p0 = number(values.get("P0"))
    if p0 is not None and p0 > 0:
        return p0
    f0 = number(values.get("F0"))
    if f0 is not None and f0 > 0:
        notes.append("period from F0")
        with localcontext() as ctx:
            ctx.prec = significant_digits(f0)
            return Decimal(1) / f0
    raise LeftOut("no period")


def period_derivative(values):
    p1 = number(values.get("P1"))
    if p1 is not None:
        return p1
    f0, f1 = number(values.get("F0")), number(values.get("F1"))
    if f0 is not None and f1 is not None and f0 > 0:
        with localcontext() as ctx:
            ctx.prec = significant_digits(f1)
            return -f1 / (f0 * f0)
    return Decimal(0)


def b1950_name(psrb):
    """The B1950 name as the catalogue column holds it: blank when it does not fit whole."""
    return psrb if len(psrb) <= B50NAME_WIDTH else ""


def convert_block(block):
    values = first_values(block)
    notes = []
    j_name = values.get("PSRJ")
    if not j_name:
        raise LeftOut("no J2000 name")
    ra, dec = position(values, notes)
    p = period(values, notes)
    dm = number(values.get("DM"))
    if dm is None or dm < 0:
        raise LeftOut("no dispersion measure")
    points = flux_points(block)
    if not points:
        raise LeftOut("no radio flux density")

    epoch = number(values.get("PEPOCH"))
    if epoch is None:
        epoch = number(values.get("POSEPOCH"))
        notes.append("epoch from POSEPOCH" if epoch is not None else "default epoch")
    if epoch is None:
        epoch = DEFAULT_EPOCH_MJD

    w50 = number(values.get("W50"))
    if w50 is None or w50 <= 0:
        w10 = number(values.get("W10"))
        if w10 is not None and w10 > 0:
            w50 = w10 * WIDTH_FROM_W10
            notes.append("width from W10")
        else:
            w50 = round_significant(p * 1000 * WIDTH_PERIOD_FRACTION, DERIVED_FLUX_DIGITS)
            notes.append("width from period")

    ra_text = fixed_text(ra, 10, 15)
    if float(ra_text) >= 360.0:
        ra_text = fixed_text(0.0, 10, 15)
    fields = {
        "J00Name": j_name[:12],
        "B50Name": b1950_name(values.get("PSRB", "")),
        "RA": ra_text,
        "Dec": fixed_text(dec, 10, 15),
        "P": number_text(p, 21),
        "PDot": number_text(period_derivative(values), 15),
        "PEpoch": number_text(epoch, 13),
        "Bkg": fixed_text(sky_background_408(ra, dec), 2, 7),
        "DM": number_text(dm, 13),
        "W50": number_text(w50, 9),
    }
    law = None
    spindx = number(values.get("SPINDX"))
    for name, frequency in TARGET_FREQUENCIES:
        if frequency in points:
            fields[name] = number_text(points[frequency], 7)
            continue
        if law is None:
            law, kind = spectrum(points, spindx)
            notes.append("flux by " + kind)
        fields[name] = number_text(law(frequency), 7, DERIVED_FLUX_DIGITS)
    return Pulsar(fields, notes)


def convert(lines):
    """(sorted output lines, {reason: count} of the left-out blocks, notes count, blocks read)."""
    kept, left_out, notes = [], {}, {}
    read = 0
    for block in read_blocks(lines):
        read += 1
        try:
            pulsar = convert_block(block)
        except LeftOut as exc:
            left_out[exc.reason] = left_out.get(exc.reason, 0) + 1
            continue
        except ConversionError as exc:
            reason = "unusable values (%s)" % exc
            left_out[reason] = left_out.get(reason, 0) + 1
            continue
        kept.append(pulsar)
        for note in pulsar.notes:
            notes[note] = notes.get(note, 0) + 1
    kept.sort(key=Pulsar.sort_key)
    return [format_line(p.fields) for p in kept], left_out, notes, read


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: %s INPUT.db OUTPUT.DAT\n" % argv[0])
        return 2
    with open(argv[1], encoding="latin-1") as source:
        lines, left_out, notes, read = convert(source)
    with open(argv[2], "w", encoding="latin-1", errors="replace", newline="\n") as target:
        for line in lines:
            target.write(line + "\n")
    report = sys.stderr
    report.write("pulsars read: %d\n" % read)
    report.write("kept: %d\n" % len(lines))
    report.write("left out: %d\n" % sum(left_out.values()))
    for reason, count in sorted(left_out.items(), key=lambda item: -item[1]):
        report.write("  %-40s %d\n" % (reason, count))
    report.write("of the kept pulsars:\n")
    for note, count in sorted(notes.items()):
        report.write("  %-40s %d\n" % (note, count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
