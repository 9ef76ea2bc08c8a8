"""The dictionary generator on small fixtures of its own (gen-fixture/).

    python3 -m unittest tests/dicts/gen_dicts_test.py
"""
import importlib.machinery
import os
import shutil
import subprocess
import sys
import tempfile
import types
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(REPO, "scripts", "gen-dicts.py")
FIXTURE = os.path.join(HERE, "gen-fixture")

# The script's name has a hyphen, so it is loaded by path.
_loader = importlib.machinery.SourceFileLoader("gen_dicts", SCRIPT)
gen = types.ModuleType(_loader.name)
gen.__file__ = SCRIPT
_loader.exec_module(gen)


def fixture(*parts):
    return os.path.join(FIXTURE, *parts)


class Scratch(unittest.TestCase):
    """A writable copy of the fixture, for the cases that spoil one file."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="velmar-gen-")
        self.addCleanup(shutil.rmtree, self.dir)
        self.ref = os.path.join(self.dir, "ref")
        shutil.copytree(FIXTURE, self.ref)

    def rewrite(self, rel, old, new):
        path = os.path.join(self.ref, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))


class Okved(Scratch):
    def test_every_level_with_its_section_in_kod(self):
        text, count = gen.okved(fixture(gen.OKVED_FILE))
        root = ET.fromstring(text.encode("utf-8"))
        rows = [(r.findtext("GRUP"), r.findtext("Kod"), r.findtext("OKVED"), r.findtext("Name")) for r in root]
        self.assertEqual(count, 11)
        # In code order: a late addition listed before its older sibling's children moves after them.
        self.assertEqual([r[2] for r in rows],
                         ["A", "01", "01.1", "01.11", "01.11.1", "01.11.11", "01.12", "C", "11", "11.0", "11.07"])
        self.assertEqual(rows[0], ("1", "A", "A", "Сельское, лесное хозяйство, охота, рыболовство и рыбоводство"))
        self.assertEqual(rows[4], ("5", "A01.11.1", "01.11.1", "Выращивание зерновых культур"))
        self.assertEqual(rows[5], ("6", "A01.11.11", "01.11.11", 'Выращивание зерновых культур <озимых> & "яровых"'))
        self.assertEqual(rows[10], ("4", "C11.07", "11.07",
                                   "Производство безалкогольных напитков; производство минеральных вод"))
        self.assertIn("edition of 26.08.2016", text.split("-->")[0])

    def test_refuses_a_broken_hierarchy(self):
        cases = [
            ("A;01.1;Выращивание однолетних культур;3;01", "A;01.1;Выращивание однолетних культур;3;02"),  # no parent
            ("A;01.1;Выращивание однолетних культур;3;01", "A;01.1;Выращивание однолетних культур;4;01"),  # level
            ("C;11;Производство напитков;2;C", "C;11;Производство напитков;2;A"),  # parent in another section
            ("A;01.11.1;Выращивание зерновых культур;5;01.11", "A;01.11.1;;5;01.11"),  # no name
            ("C;11.0;Производство напитков;3;11", "C;01.1;Производство напитков;3;01"),  # listed twice
        ]
        for old, new in cases:
            with self.subTest(new=new):
                self.setUp()
                self.rewrite(gen.OKVED_FILE, old, new)
                with self.assertRaises(gen.DataError):
                    gen.okved(os.path.join(self.ref, gen.OKVED_FILE))


class Rates(Scratch):
    def rates(self):
        return gen.read_rates(os.path.join(self.ref, "cbr-rates-2015"))

    def test_published_rates_gaps_and_the_end_of_the_period(self):
        rates, first, last = self.rates()
        self.assertEqual((first, last), ((2014, 12, 31), (2015, 1, 13)))
        self.assertEqual(rates["840"], [("31.12.2014", "56,2584", "1"), ("01.01.2015", "56,2376", "1"),
                                        ("13.01.2015", "62,7363", "1"), ("14.01.2015", None, "")])
        # Per 100 yen as published, trailing zeros restored; a 6sig row is a gap.
        self.assertEqual(rates["392"], [("31.12.2014", "47,1000", "100"), ("01.01.2015", "46,9998", "100"),
                                        ("13.01.2015", None, "")])
        # A run without official rates needs its first day only.
        self.assertEqual(rates["156"], [("31.12.2014", "90,1234", "10"), ("01.01.2015", None, "")])

        text, count = gen.currency_rates([("156", "Юань"), ("392", "Иена"), ("840", "Доллар США"), ("978", "Евро")],
                                         rates, first, last)
        self.assertEqual(count, 6)
        root = ET.fromstring(text.encode("utf-8"))
        self.assertEqual([(c.get("Code"), len(c)) for c in root], [("156", 2), ("392", 3), ("840", 4), ("978", 0)])
        jpy = root[1]
        self.assertEqual(jpy[1].attrib, {"Date": "01.01.2015", "Rate": "46,9998", "Quantity": "100"})
        self.assertEqual(jpy[2].attrib, {"Date": "13.01.2015"})
        self.assertIn("31.12.2014 to 13.01.2015", text.split("-->")[0])

    def test_refuses_what_is_not_an_official_rate(self):
        rates_file = os.path.join("cbr-rates-2015", gen.RATES_FILE)
        usd_file = os.path.join("cbr-rates-2015", gen.USD_FILE)
        cases = [
            (usd_file, "01.01.2015;R01235;USD;840;1;56,2376", "01.01.2015;R01235;USD;840;1;56,2377"),  # disagrees
            (usd_file, "13.01.2015;R01235;USD;840;1;62,7363\n", ""),  # not in the Bank's own file
            (rates_file, "13.01.2015;USD;R01235;840;1;62.7363;", ""),  # the Bank's file has more
            (rates_file, "01.01.2015;JPY;R01820;392;100;46.9998;", "01.01.2015;JPY;R01820;392;100;46.99981;"),
            (rates_file, "01.01.2015;JPY;R01820;392;100;46.9998;", "01.01.2015;JPY;R01820;392;0;46.9998;"),
            (rates_file, "01.01.2015;JPY;R01820;392;100;46.9998;", "01.01.2015;JPY;R01820;392;100;46.9998;x"),
            (rates_file, "01.01.2015;JPY;R01820;392;100;46.9998;", "01.13.2015;JPY;R01820;392;100;46.9998;"),
            (rates_file, "01.01.2015;JPY;R01820;392;100;46.9998;", "31.12.2014;JPY;R01820;392;100;46.9998;"),
        ]
        for rel, old, new in cases:
            with self.subTest(new=new or "removed " + old):
                self.setUp()
                self.rewrite(rel, old, new)
                with self.assertRaises(gen.DataError):
                    self.rates()

    def test_a_rate_of_a_currency_the_list_lacks(self):
        rates, first, last = self.rates()
        with self.assertRaises(gen.DataError):
            gen.currency_rates([("840", "Доллар США")], rates, first, last)


class Regions(Scratch):
    def test_code_order_and_the_names_of_the_return(self):
        text, count = gen.regions(fixture(gen.REGIONS_FILE))
        self.assertEqual(count, 4)
        self.assertIn('{"83", "Ненецкий автономный округ"},', text)
        self.assertIn('{"92", "г. Севастополь"},', text)
        self.assertIn('{"99", "иные территории, включая город и космодром Байконур"},', text)
        self.assertTrue(text.startswith("// Generated by scripts/gen-dicts.py from regions_2015.csv"))

    def test_refuses_a_bad_row(self):
        for old, new in [("92;", "02;"), ("83;", "8;"), ("Ненецкий автономный округ", ""), ("83;", "01;")]:
            with self.subTest(new=new):
                self.setUp()
                self.rewrite(gen.REGIONS_FILE, old, new)
                with self.assertRaises(gen.DataError):
                    gen.regions(os.path.join(self.ref, gen.REGIONS_FILE))


class Currencies(unittest.TestCase):
    def setUp(self):
        if not os.path.isfile("/usr/share/iso-codes/json/iso_4217.json"):
            self.skipTest("iso-codes is not installed")

    def test_the_list_of_2015_with_russian_names(self):
        untranslated = []
        rows = dict(gen.currency_list("/usr/share/iso-codes/json", "/usr/share/locale", fixture("cldr"),
                                      untranslated))
        # First used after 2015, or left undated by CLDR but known to be later: out.
        for code in ["933", "927", "926"]:
            self.assertNotIn(code, rows)
        # A tender withdrawn since 2015 comes back with its CLDR name, its years cut off;
        # one withdrawn before 2015 does not; a name iso-codes lacks comes from CLDR.
        self.assertEqual(rows["974"], "Белорусский рубль")
        self.assertNotIn("440", rows)
        self.assertEqual(rows["174"], "Коморский франк")
        # An ISO currency CLDR no longer sees in use still was one in 2015 ...
        self.assertIn("222", rows)
        # ... and a non-ISO code sharing a numeric code (the offshore yuan) is not taken.
        self.assertEqual(list(rows).count("156"), 1)
        self.assertEqual(list(rows), sorted(rows))
        self.assertNotIn("643", rows)

    def test_refuses_a_withdrawn_tender_without_numeric_code(self):
        scratch = tempfile.mkdtemp(prefix="velmar-cldr-")
        self.addCleanup(shutil.rmtree, scratch)
        shutil.copytree(fixture("cldr"), os.path.join(scratch, "cldr"))
        path = os.path.join(scratch, "cldr", "supplemental", "supplementalData.xml")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace('<currencyCodes type="BYR" numeric="974"/>', ""))
        with self.assertRaises(gen.DataError):
            gen.currency_list("/usr/share/iso-codes/json", "/usr/share/locale", os.path.join(scratch, "cldr"), [])


OWN_NAMES = {("Income", "1000"): ("Прибыль контролируемой иностранной компании", "Tax Code art. 25.15"),
             ("Deduction", "901"): ("Продажа жилья (в пределах 1 000 000 руб.)", "sheet Д2, line 020")}


class CodeNames(unittest.TestCase):
    def generate(self, own=OWN_NAMES):
        with open(fixture("IncomeDict.xml"), encoding="utf-8") as f:
            return gen.income_dict(f.read(), gen.official_names(fixture(gen.INCOME_CODES_FILE)),
                                   gen.official_names(fixture(gen.DEDUCTION_CODES_FILE)), own)

    def test_official_names_replace_ours_word_for_word(self):
        text, differed, without = self.generate()
        root = ET.fromstring(text.encode("utf-8"))
        names = {(e.tag, e.get("Code")): e.get("Name") for e in root.iter() if e.get("Code")}
        self.assertEqual(names[("Income", "2000")],
                         'Вознаграждение; денежное содержание "военнослужащим" и <иные> & выплаты')
        self.assertEqual(names[("Income", "2010")], "Выплаты по договорам гражданско-правового характера")
        self.assertEqual(names[("Deduction", "403")], "Сумма расходов по договорам гражданско-правового характера")
        # Our own short wordings stay; a code without an official name takes our own wording,
        # or keeps the name it has (2201).
        self.assertEqual(names[("Deduction", "405")], "В пределах норматива затрат")
        self.assertEqual(names[("Deduction", "901")], "Продажа жилья (в пределах 1 000 000 руб.)")
        self.assertEqual(names[("Income", "1000")], "Прибыль контролируемой иностранной компании")
        self.assertEqual(names[("Income", "2201")], "Авторские вознаграждения")
        self.assertEqual(names[("Deduction", "0")], "Не предоставлять вычет")
        # Nothing but names changes.
        self.assertEqual(root.find("Income[@Code='2010']/Deduction[@Code='405']").get("Stav"), "20")
        self.assertEqual(root.find("Income[@Code='2000']").get("NRez13"), "True")

        self.assertEqual(without, {"Income": ["1000", "2201"], "Deduction": ["901"]})
        header = text.split("-->")[0]
        self.assertIn("1000, 2201", header)
        self.assertIn("OUR OWN WORDING", header)
        self.assertIn("income 1000: Tax Code art. 25.15", header)
        self.assertNotIn("an old header", header)
        self.assertEqual([(kind, code) for kind, code, _, _ in differed],
                         [("Income", "2000"), ("Deduction", "403"), ("Deduction", "405")])

    def test_a_code_left_without_any_name_is_refused(self):
        with self.assertRaises(gen.DataError) as refused:
            self.generate(own={})
        self.assertIn("income code 1000", str(refused.exception))

    def test_own_names_file(self):
        own = gen.own_names(os.path.join(REPO, gen.OWN_NAMES_FILE))
        self.assertEqual(own[("Income", "1520")][0][:30], "Доходы от продажи иного имущес")
        scratch = tempfile.mkdtemp(prefix="velmar-own-")
        self.addCleanup(shutil.rmtree, scratch)
        path = os.path.join(scratch, "own.csv")
        for body in ["income;1000;;basis\n", "income;1000;A;b\nincome;1000;B;b\n", "sale;1000;A;b\n",
                     "income;10x0;A;b\n"]:
            with self.subTest(body=body):
                with open(path, "w", encoding="utf-8") as f:
                    f.write("kind;code;name;basis\n" + body)
                with self.assertRaises(gen.DataError):
                    gen.own_names(path)

    def test_a_second_run_changes_nothing(self):
        text, _, _ = self.generate()
        again, differed, _ = gen.income_dict(text, gen.official_names(fixture(gen.INCOME_CODES_FILE)),
                                             gen.official_names(fixture(gen.DEDUCTION_CODES_FILE)), OWN_NAMES)
        self.assertEqual(again, text)
        self.assertEqual([code for _, code, _, _ in differed], ["405"])


class CommandLine(Scratch):
    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, "--reference-data", self.ref, "--root", self.dir,
                               "--income-dict", fixture("IncomeDict.xml"), "--cldr", fixture("cldr"), *args],
                              capture_output=True, text=True)

    def test_writes_every_file_and_checks_it(self):
        if not os.path.isfile("/usr/share/iso-codes/json/iso_4217.json"):
            self.skipTest("iso-codes is not installed")
        done = self.run_script()
        self.assertEqual(done.returncode, 0, done.stderr)
        for rel in ["data/Oksm.xml", "data/CurrencyRates.xml", "data/Sp_OKVED2.xml", "dicts/RegionList.cpp",
                    "dicts/resources/IncomeDict.xml"]:
            self.assertTrue(os.path.isfile(os.path.join(self.dir, rel)), rel)
        self.assertEqual(self.run_script("--check").returncode, 0)

        with open(os.path.join(self.dir, "data", "Sp_OKVED2.xml"), "a", encoding="utf-8") as f:
            f.write("\n")
        stale = self.run_script("--check")
        self.assertEqual(stale.returncode, 1)
        self.assertIn("data/Sp_OKVED2.xml differs", stale.stderr)

    def test_bad_or_missing_reference_data(self):
        self.rewrite(os.path.join("cbr-rates-2015", gen.USD_FILE), "56,2376", "56,2300")
        failed = self.run_script()
        self.assertEqual(failed.returncode, 1)
        self.assertIn("the Bank's own file says", failed.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "data")))  # nothing half-written

        shutil.rmtree(self.ref)
        self.assertEqual(self.run_script("--check").returncode, gen.SKIPPED)
        self.assertEqual(self.run_script().returncode, 1)


if __name__ == "__main__":
    unittest.main()
