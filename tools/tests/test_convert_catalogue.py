"""Tests of the pulsar catalogue converter, run on a small made-up database."""

import math
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TESTS = Path(__file__).resolve().parent
TOOLS = TESTS.parent
sys.path.insert(0, str(TOOLS))
sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import convert_catalogue as converter  # noqa: E402

FIXTURE = TESTS / "fixtures" / "mini_psrcat.db"

# Field layout of PULSARS.DAT as the observatory program reads it: (first column, width).
LAYOUT = {
    "J00Name": (0, 12), "B50Name": (12, 8), "RA": (20, 16), "Dec": (62, 16),
    "P": (208, 22), "PDot": (240, 16), "PEpoch": (266, 14), "Bkg": (336, 8),
    "DM": (350, 14), "W50": (410, 10), "S400": (430, 8), "S600": (438, 8),
    "S1400": (446, 8),
}
NAMES = ("J00Name", "B50Name")


def run_converter(source):
    with tempfile.TemporaryDirectory() as folder:
        target = Path(folder) / "PULSARS.DAT"
        result = subprocess.run(
            [sys.executable, str(TOOLS / "convert_catalogue.py"), str(source), str(target)],
            capture_output=True, text=True, check=True)
        return target.read_bytes(), result.stderr


def fields_of(line):
    record = {}
    for name, (start, width) in LAYOUT.items():
        text = line[start:start + width]
        record[name] = text.rstrip() if name in NAMES else text
    return record


def power_law(s0, f0, alpha, f):
    return s0 * (f / f0) ** alpha


class ConvertedFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.raw, cls.summary = run_converter(FIXTURE)
        cls.lines = cls.raw.decode("ascii").split("\n")[:-1]
        cls.records = [fields_of(line) for line in cls.lines]
        cls.by_name = {r["J00Name"]: r for r in cls.records}

    def value(self, name, field):
        return float(self.by_name[name][field])


class FileLayout(ConvertedFixture):
    def test_every_line_is_454_ascii_characters_with_lf(self):
        self.assertTrue(self.raw.endswith(b"\n"))
        self.assertNotIn(b"\r", self.raw)
        for line in self.lines:
            self.assertEqual(len(line), 454, line[:12])

    def test_numbers_stay_inside_their_columns(self):
        used = set()
        for start, width in LAYOUT.values():
            used.update(range(start, start + width))
        for line, record in zip(self.lines, self.records):
            with self.subTest(pulsar=record["J00Name"]):
                self.assertEqual({line[i] for i in range(454) if i not in used}, {" "})
                for name, text in record.items():
                    if name in NAMES:
                        continue
                    # A blank before every number, no blank inside it, and it parses.
                    self.assertEqual(text[0], " ", name)
                    self.assertNotIn(" ", text.strip(), name)
                    self.assertTrue(math.isfinite(float(text)), name)

    def test_sorted_by_right_ascension_then_name(self):
        keys = [(float(r["RA"]), r["J00Name"]) for r in self.records]
        self.assertEqual(keys, sorted(keys))
        # Equal right ascensions: the J name decides, not the order in the database.
        names = [r["J00Name"] for r in self.records]
        self.assertLess(names.index("J1500+0100"), names.index("J1500-0030"))

    def test_names(self):
        self.assertEqual(self.by_name["J0101+1040"]["B50Name"], "B0058+10")
        self.assertEqual(self.by_name["J0707-0707"]["B50Name"], "")
        # A B1950 name longer than its column is left blank, never cut to another's name.
        self.assertEqual(self.by_name["J2129+1210D"]["B50Name"], "")
        self.assertIn("J1748-2446zz", self.by_name)

class Names(unittest.TestCase):
    def test_long_b1950_name_does_not_take_a_shorter_ones_place(self):
        def block(psrj, psrb, raj):
            return ["PSRJ %s" % psrj, "PSRB %s" % psrb, "RAJ %s" % raj, "DECJ +16:00:00",
                    "P0 0.5", "DM 10", "S1400 1", "@---"]
        lines, _, _, _ = converter.convert(block("J1915+1606", "B1913+16", "19:15:28")
                                           + block("J1915+1647", "B1913+167", "19:15:30")
                                           + block("J1915+1000", "B1912+099", "19:15:29"))
        names = [(fields_of(line)["J00Name"], fields_of(line)["B50Name"]) for line in lines]
        self.assertEqual(names, [("J1915+1606", "B1913+16"), ("J1915+1000", ""),
                                 ("J1915+1647", "")])


class Selection(ConvertedFixture):
    def test_only_observable_radio_pulsars_are_kept(self):
        left_out = {"J0404+0404": "no dispersion measure",
                    "J0505+0505": "no radio flux density",
                    "J1414+1414": "no radio flux density",  # only a 0.00 flux density
                    "J1919+1919": "no period"}
        for name in left_out:
            self.assertNotIn(name, self.by_name)
        self.assertEqual(len(self.records), 16)
        for reason in set(left_out.values()):
            self.assertIn(reason, self.summary)
        self.assertIn("read: 20", self.summary)


class Values(ConvertedFixture):
    def test_converted_values(self):
        cases = [
            # pulsar, field, expected, relative tolerance
            ("J0101+1040", "RA", (1 + 1 / 60 + 30 / 3600) * 15, 1e-12),
            ("J0101+1040", "Dec", 10 + 40 / 60 + 12 / 3600, 1e-12),
            ("J1500-0030", "Dec", -0.5, 1e-12),           # "-00:30": south
            ("J0303+3030", "Dec", 30.5, 1e-12),            # no sign: north
            # Ecliptic (90, 0) lies on the equinoctial colure at Dec = obliquity.
            ("J0600+2326", "RA", 90.0, 1e-9),
            ("J0600+2326", "Dec", 23.4392794, 1e-7),
            ("J0101+1040", "PDot", 3.5e-15, 1e-12),
            ("J0303+3030", "P", 1 / 3.14159265358979, 1e-14),
            ("J0303+3030", "PDot", 1.0e-14 / 3.14159265358979 ** 2, 0.02),
            ("J0707-0707", "PDot", 0.0, 0),
            ("J0101+1040", "PEpoch", 50000.5, 0),
            ("J0600+2326", "PEpoch", 56000, 0),           # from POSEPOCH
            ("J1616+1616", "PEpoch", 55000, 0),           # no epoch at all
            ("J1313+1313", "DM", 50.0, 0),                # first of two DM lines
            ("J0101+1040", "W50", 12.5, 0),
            ("J1111-1111", "W50", 10.0, 0),               # half of W10
            ("J1212+1212", "W50", 25.0, 0),               # 5 % of 0.5 s
        ]
        for name, field, expected, tolerance in cases:
            with self.subTest(pulsar=name, field=field):
                self.assertAlmostEqual(self.value(name, field), expected,
                                       delta=abs(expected) * tolerance + 1e-12)

    def test_periods_keep_the_catalogue_precision(self):
        self.assertEqual(self.by_name["J0101+1040"]["P"].strip(), "0.61234567891234")
        self.assertEqual(self.by_name["J0303+3030"]["P"].strip(), "0.318309886183791")

    def test_flux_densities(self):
        cases = [
            # measured at 400 and 1400 MHz, 600 MHz on the line through them
            ("J0101+1040", 20, power_law(20, 400, math.log(2 / 20) / math.log(1400 / 400), 600), 2),
            # catalogue spectral index from the single 1400 MHz point
            ("J0707-0707", power_law(10, 1400, -2, 400), power_law(10, 1400, -2, 600), 10),
            # fit through 100 and 1600 MHz: index -1
            ("J0808+0808", 40, 160 / 6, 10 / (1400 / 1600)),
            # fit through 1500 MHz and 150 GHz: index -1
            ("J1818-1818", 37.5, 25, 10 * 1500 / 1400),
            # single point: index -1.6
            ("J1010+1010", 8, power_law(8, 400, -1.6, 600), power_law(8, 400, -1.6, 1400)),
            # two values at 400 MHz (40 and 10) count as their geometric mean
            ("J1313+1313", 20, power_law(20, 400, math.log(2 / 20) / math.log(3.5), 600), 2),
        ]
        for name, s400, s600, s1400 in cases:
            with self.subTest(pulsar=name):
                for field, expected in (("S400", s400), ("S600", s600), ("S1400", s1400)):
                    self.assertAlmostEqual(self.value(name, field), expected,
                                           delta=expected * 1e-3, msg=field)

    def test_steep_fitted_spectrum_is_clamped(self):
        # 1000 mJy at 100 MHz and 1 mJy at 200 MHz fit an index of -10; clamped to -4
        # through the centre of the points (sqrt(100*200) MHz, sqrt(1000*1) mJy).
        centre_f, centre_s = math.sqrt(100 * 200), math.sqrt(1000)
        for field, f in (("S400", 400), ("S600", 600), ("S1400", 1400)):
            expected = power_law(centre_s, centre_f, -4, f)
            self.assertAlmostEqual(self.value("J0909-0909", field), expected,
                                   delta=expected * 1e-3, msg=field)


class SkyBackground(unittest.TestCase):
    # J2000 directions
    GALACTIC_CENTRE = (266.40500, -28.93617)
    NORTH_POLE = (192.85948, 27.12825)
    SOUTH_POLE = (12.85948, -27.12825)

    @staticmethod
    def towards(l, b):
        """J2000 RA, Dec of galactic (l, b), by the transpose of the converter's rotation."""
        v = converter.unit_vector(l, b)
        m = converter.EQ_TO_GAL
        return converter.vector_angles(tuple(sum(m[i][j] * v[i] for i in range(3))
                                             for j in range(3)))

    def test_rotation_to_galactic(self):
        for (ra, dec), (l, b) in ((self.GALACTIC_CENTRE, (0.0, 0.0)),
                                  (self.NORTH_POLE, (None, 90.0)),
                                  ((83.63308, 22.01450), (184.5575, -5.7843))):  # Crab
            gl, gb = converter.equatorial_to_galactic(ra, dec)
            self.assertAlmostEqual(gb, b, delta=1e-3)
            if l is not None:
                self.assertAlmostEqual(math.remainder(gl - l, 360), 0, delta=1e-3)

    def test_centre_plane_and_poles(self):
        t = converter.sky_background_408
        centre = t(*self.GALACTIC_CENTRE)
        inner_plane = t(*self.towards(30, 0))
        anticentre = t(*self.towards(180, 0))
        poles = [t(*self.NORTH_POLE), t(*self.SOUTH_POLE)]
        high_latitudes = [t(*self.towards(l, b)) for l in range(0, 360, 30) for b in (-60, 60)]
        self.assertTrue(700 <= centre <= 1300, centre)
        self.assertTrue(150 <= inner_plane <= 350, inner_plane)
        self.assertTrue(60 <= anticentre <= 150, anticentre)
        for pole in poles:
            self.assertTrue(12 <= pole <= 25, pole)
        for value in high_latitudes:
            self.assertTrue(12 <= value <= 40, value)
        self.assertGreater(centre, 3 * inner_plane)
        self.assertGreater(anticentre, 3 * max(poles))

    def test_falls_away_from_the_plane(self):
        for l in range(0, 360, 15):
            for sign in (1, -1):
                temperatures = [converter.sky_background_408(*self.towards(l, sign * b))
                                for b in (0, 0.5, 1, 2, 5, 10, 20, 40, 60, 89.5)]
                with self.subTest(l=l, sign=sign):
                    self.assertEqual(temperatures, sorted(temperatures, reverse=True))

    def test_written_values_agree_with_the_model(self):
        raw, _ = run_converter(FIXTURE)
        for line in raw.decode("ascii").splitlines():
            record = fields_of(line)
            expected = converter.sky_background_408(float(record["RA"]), float(record["Dec"]))
            self.assertAlmostEqual(float(record["Bkg"]), expected, delta=0.006)


class NumberText(unittest.TestCase):
    def test_fits_the_width_and_keeps_what_it_can(self):
        from decimal import Decimal
        cases = [
            # value, maximum length, expected text
            (Decimal("0.00155780656108493"), 21, "0.00155780656108493"),
            (Decimal("1.051065E-19"), 15, "1.051065E-19"),
            (Decimal("-3.9E-17"), 15, "-3.9E-17"),
            (Decimal("46473.00"), 13, "46473.00"),
            (Decimal("50000.123456789012"), 13, "50000.1234568"),
            (Decimal("0.00001234"), 7, "1.2E-05"),
            (Decimal("123456789"), 7, "1.2E+08"),
            (Decimal("0"), 7, "0"),
        ]
        for value, width, expected in cases:
            with self.subTest(value=value):
                self.assertEqual(converter.number_text(value, width), expected)


if __name__ == "__main__":
    unittest.main()
