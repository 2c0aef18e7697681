#!/usr/bin/env python3
"""Writes a held-out accounts-payable payments ledger with planted repeats and look-alikes.

Usage: held_out_ledger.py --out LEDGER.csv --truth TRUTH.csv [--seed N] [--base ROWS]

The ledger's columns are Supplier,Reference,Paid on,Amount,Currency,Notes. The base payments
form no pair: each has an amount and a reference of its own. Planted on top of them:

  bills paid twice (one truth line per pair, "kind","rowA,rowB"):
    exact, vendor spelling, other vendor record, rekeyed invoice, tax added, penny off,
    series period paid twice, invoice lines pair
  look-alike groups that are not repeats (one truth line per group, "decoy:KIND","r1 r2 ..."):
    monthly rent, weekly fixed price, fortnightly or quarterly, reversal and re-post,
    placeholder vendor, invoice lines one amount, invoice lines other amounts,
    short invoice other vendors, same amount unrelated bills

Row numbers are the ledger's line numbers, the header being line 1. Rows are sorted by payment
date (ties in a seeded random order), so planted rows are seldom next to each other. The output
depends only on --seed and --base.
"""

import argparse
import csv
import datetime
import math
import random
import re
import sys
import unicodedata

START = datetime.date(2023, 1, 2)
END = datetime.date(2024, 12, 31)
TAX_PERCENTS = (7, 10, 19, 20, 21, 23, 25)

DUPLICATE_KINDS = ("exact", "vendor spelling", "other vendor record", "rekeyed invoice",
                   "tax added", "penny off", "series period paid twice", "invoice lines pair")
DECOY_KINDS = ("monthly rent", "weekly fixed price", "fortnightly or quarterly",
               "reversal and re-post", "placeholder vendor", "invoice lines one amount",
               "invoice lines other amounts", "short invoice other vendors",
               "same amount unrelated bills")

# --- vendor names -------------------------------------------------------------------------

# country: (weight, currency, pattern, roots, trades, legal forms)
COUNTRIES = {
    "DE": (18, "EUR", "{r} {t} {s}",
           ["Kessler", "Brandt", "Hoffmann", "Weißer", "Müller", "Köhler", "Schröder", "Vogt",
            "Lindner", "Bauer", "Engel", "Krüger", "Hartmann", "Fuchs", "Zimmermann", "Rößler",
            "Eberhardt", "Pfeiffer", "Albrecht", "Seidel"],
           ["Logistik", "Metallbau", "Elektrotechnik", "Druckerei", "Bürobedarf",
            "Gebäudereinigung", "Maschinenbau", "Verpackung", "Holzhandel", "Kältetechnik",
            "Sicherheitstechnik", "Werkzeuge"],
           ["GmbH", "GmbH", "GmbH", "AG", "GmbH & Co. KG", "KG"]),
    "FR": (12, "EUR", "{t} {r} {s}",
           ["Dubois", "Lefèvre", "Moreau", "Girard", "Rousseau", "Fontaine", "Mercier",
            "Chevalier", "Bérard", "Garnier", "Lemaître", "Perrin", "Faure", "Gauthier"],
           ["Nettoyage", "Transports", "Imprimerie", "Fournitures", "Électricité",
            "Emballages", "Informatique", "Conseil", "Menuiserie", "Climatisation"],
           ["SARL", "SAS", "SAS", "S.A.", "EURL"]),
    "ES": (8, "EUR", "{t} {r} {s}",
           ["García", "Fernández", "López", "Martínez", "Peña", "Muñoz", "Ibáñez", "Castillo",
            "Ortega", "Navarro"],
           ["Suministros", "Transportes", "Limpiezas", "Construcciones", "Gráficas",
            "Montajes", "Instalaciones"],
           ["S.L.", "S.L.", "S.A.", "S.L.U."]),
    "IT": (8, "EUR", "{r} {t} {s}",
           ["Rossi", "Bianchi", "Colombo", "Ricci", "Marino", "Greco", "Bruno", "Gallo",
            "Conti", "De Luca", "Mancini", "Barbieri"],
           ["Forniture", "Trasporti", "Impianti", "Stampa", "Meccanica", "Serramenti",
            "Arredamenti"],
           ["S.r.l.", "S.r.l.", "S.p.A.", "S.n.c."]),
    "NL": (6, "EUR", "{r} {t} {s}",
           ["Van Dijk", "De Vries", "Bakker", "Janssen", "Visser", "Smit", "Meijer",
            "De Boer", "Mulder", "Van den Berg"],
           ["Installatietechniek", "Transport", "Schoonmaak", "Drukwerk", "Bouw",
            "Kantoorinrichting"],
           ["B.V.", "B.V.", "N.V."]),
    "FI": (2, "EUR", "{r} {t} {s}",
           ["Virtanen", "Korhonen", "Nieminen", "Mäkinen", "Hämäläinen", "Laine"],
           ["Logistiikka", "Rakennus", "Tekniikka", "Palvelut"],
           ["Oy"]),
    "SE": (3, "EUR", "{r} {t} {s}",
           ["Lindqvist", "Åberg", "Sjöberg", "Ekström", "Bergström", "Holmgren"],
           ["Teknik", "Bygg", "Transport", "Konsult", "Verkstad"],
           ["AB"]),
    "DK": (3, "EUR", "{r} {t} {s}",
           ["Sørensen", "Jørgensen", "Møller", "Kjær", "Thomsen", "Østergaard"],
           ["Maskinfabrik", "Rengøring", "Transport", "Elektro", "Emballage"],
           ["A/S", "ApS"]),
    "PL": (3, "EUR", "{t} {r} {s}",
           ["Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kamiński", "Zieliński"],
           ["Przedsiębiorstwo Handlowe", "Usługi Transportowe", "Zakład Poligraficzny",
            "Hurtownia"],
           ["Sp. z o.o."]),
    "CZ": (2, "EUR", "{r} {t} {s}",
           ["Dvořák", "Novák", "Svoboda", "Černý", "Procházka", "Kučera"],
           ["Stavby", "Technik", "Doprava", "Servis"],
           ["s.r.o.", "a.s."]),
    "HU": (2, "EUR", "{r} {t} {s}",
           ["Horváth", "Szabó", "Tóth", "Kovács", "Varga", "Nagy"],
           ["Építő", "Szerviz", "Logisztika", "Nyomda"],
           ["Kft.", "Zrt."]),
    "PT": (2, "EUR", "{t} {r}, {s}",
           ["Gonçalves", "Araújo", "Ribeiro", "Sousa", "Conceição", "Magalhães"],
           ["Transportes", "Serralharia", "Papelaria", "Climatização"],
           ["Lda."]),
    "GB": (15, "GBP", "{r} {t} {s}",
           ["Ashworth", "Pemberton", "Halden", "Whitcombe", "Fairbairn", "Thornley", "Gresham",
            "Kirkby", "Oakfield", "Marlowe", "Dunmore", "Hadley", "Lockwood", "Braithwaite",
            "Penrose", "Ellery", "Stanhope", "Blakemore"],
           ["Facilities", "Print", "Catering", "Engineering", "Joinery", "Cleaning Services",
            "Office Supplies", "Electrical", "Haulage", "Fire Safety", "Consulting",
            "Waste Management"],
           ["Ltd", "Ltd", "Ltd", "Limited", "Limited", "plc", "LLP"]),
    "IE": (3, "EUR", "{r} {t} {s}",
           ["O'Donnell", "McGrath", "Fitzgerald", "Brennan", "Ó Súilleabháin", "Kavanagh"],
           ["Plant Hire", "Security", "Electrical", "Distribution"],
           ["Ltd", "Limited", "DAC"]),
    "JP": (4, "USD", "{r} {t} {s}",
           ["Takahashi", "Yamamoto", "Nakamura", "Kobayashi", "Fujita", "Ishikawa",
            "Morikawa", "Sakurai", "Hayashi", "Ōtsuka", "Kōno"],
           ["Shōji", "Seisakusho", "Kōgyō", "Denki", "Trading", "Precision", "Kikai"],
           ["Co., Ltd.", "Co., Ltd.", "K.K."]),
    "CN": (5, "USD", "{c} {r} {t} {s}",
           ["Huaxin", "Jiali", "Tianrui", "Hengda", "Yongsheng", "Mingyuan", "Xinhai",
            "Jinlong", "Ruifeng", "Haotian"],
           ["Electronics", "Packaging", "Hardware", "Textile", "Plastics", "Machinery",
            "Lighting"],
           ["Co., Ltd."]),
    "KR": (3, "USD", "{r} {t} {s}",
           ["Hanseong", "Daesung", "Seojin", "Mirae", "Dongbang", "Hyeonmu", "Sejong",
            "Taeyang"],
           ["Industrial", "Precision", "Chemical", "Tech", "Logistics"],
           ["Co., Ltd.", "Corp."]),
    "SG": (2, "USD", "{r} {t} {s}",
           ["Lim Boon", "Tan Kah", "Ong Chee", "Goh Seng", "Teo Hock"],
           ["Trading", "Engineering", "Supplies", "Marine Services"],
           ["Pte Ltd"]),
    "MY": (1, "USD", "{r} {t} {s}",
           ["Mutiara", "Cahaya", "Sinar", "Permata", "Bintang"],
           ["Jaya", "Teknik", "Niaga", "Logistik"],
           ["Sdn Bhd"]),
    "VN": (1, "USD", "{r} {t} {s}",
           ["Phương Nam", "Hòa Bình", "Tân Phát", "Đông Á", "Minh Khôi"],
           ["Trading", "Garment", "Packaging", "Logistics"],
           ["JSC"]),
    "TH": (1, "USD", "{r} {t} {s}",
           ["Chaiyaporn", "Rattanakosin", "Saengthong", "Thanakit"],
           ["Industry", "Supply", "Engineering"],
           ["Co., Ltd."]),
    "IN": (2, "USD", "{r} {t} {s}",
           ["Shree Ganesh", "Arunachala", "Venkatesh", "Kaveri", "Narmada"],
           ["Exports", "Textiles", "Engineering Works", "Software Services"],
           ["Pvt Ltd", "Private Limited"]),
}
CN_CITIES = ["Shenzhen", "Ningbo", "Xiamen", "Suzhou", "Dongguan", "Qingdao", "Foshan",
             "Hangzhou"]

LEGAL_FORMS = sorted({s for c in COUNTRIES.values() for s in c[5]}, key=len, reverse=True)

# How a legal form may be written differently on a second payment.
FORM_RESPELLINGS = {
    "GmbH": ["GmbH.", "Gmbh", "G.m.b.H."], "AG": ["AG."], "GmbH & Co. KG": ["GmbH & Co KG"],
    "KG": ["KG."], "SARL": ["S.A.R.L.", "Sarl"], "SAS": ["S.A.S."], "S.A.": ["SA", "S.A"],
    "EURL": ["E.U.R.L."], "S.L.": ["SL", "S.L"], "S.L.U.": ["SLU"], "S.r.l.": ["Srl", "S.R.L."],
    "S.p.A.": ["SpA", "S.P.A."], "S.n.c.": ["Snc"], "B.V.": ["BV", "B.V"], "N.V.": ["NV"],
    "Oy": ["Oy."], "AB": ["AB."], "A/S": ["AS"], "ApS": ["Aps"], "Sp. z o.o.": ["Sp.z o.o.",
    "sp. z o.o."], "s.r.o.": ["s. r. o.", "sro"], "a.s.": ["a. s."], "Kft.": ["Kft"],
    "Zrt.": ["Zrt"], "Lda.": ["Lda"], "Ltd": ["Limited", "Ltd."], "Limited": ["Ltd", "Ltd."],
    "plc": ["PLC", "Plc"], "LLP": ["L.L.P."], "DAC": ["D.A.C."],
    "Co., Ltd.": ["Co Ltd", "Co.,Ltd.", "Company Limited"], "K.K.": ["KK"], "Corp.": ["Corp",
    "Corporation"], "Pte Ltd": ["Pte. Ltd.", "Private Limited"], "Sdn Bhd": ["Sdn. Bhd."],
    "JSC": ["J.S.C."], "Pvt Ltd": ["Pvt. Ltd.", "Private Limited"],
    "Private Limited": ["Pvt Ltd"],
}

TRADING_WORDS = ["Freight Services", "Supply", "Trading", "Solutions", "Services",
                 "Distribution", "Direct", "Partners", "Facility Services", "Industrial",
                 "Technical Services", "Projects"]
DIVISION_WORDS = ["Nord", "Süd", "Ouest", "Est", "Division Sur", "Regional", "Export",
                  "Branch Office", "Service Centre", "Retail"]

PLACEHOLDERS = ["N/A", "Various", "Sundries", "Petty cash", "Unknown", "Diversos", "Divers",
                "", "Misc.", "Sundry suppliers"]
ROUND_AMOUNTS = [20, 25, 30, 40, 50, 60, 75, 80, 100, 120, 150, 200, 250, 300, 400, 500]
SHORT_REFERENCES = ["1", "2", "3", "4", "5", "7", "9", "10", "12", "15", "20", "25", "100",
                    "01", "02", "07", "001", "11", "30", "50"]

NOTE_WORDS = ["SEPA", "BACS run", "Wire", "Card", "Direct debit", "Standing order", "Urgent",
              "Approved", "Cost centre", "PO", "Batch", "Q-end", "Site", "Project"]


def fold(text):
    text = unicodedata.normalize("NFKD", text)
    return "".join(ch for ch in text if not unicodedata.combining(ch)).lower()


def vendor_core(name):
    """A loose key: two vendors with the same one would read as one company written twice."""
    text = fold(name).strip()
    for form in LEGAL_FORMS:
        f = fold(form)
        if text.endswith(" " + f) or text.endswith("," + f) or text.endswith(", " + f):
            text = text[: -len(f)]
            break
    text = re.sub(r"^the ", "", text)
    text = re.sub(r"[^a-z0-9]+", " ", text)
    text = re.sub(r"\b(co|ltd|limited|gmbh|ag|kg|sa|sl|bv|nv|plc)\b", " ", text)
    return " ".join(text.split())


class Vendor:
    def __init__(self, name, country, root, trade, form, currency):
        self.name, self.country, self.root, self.trade, self.form = (name, country, root,
                                                                     trade, form)
        self.currency = currency
        self.second_currency = None
        self.styles = []
        self.scale = 0.0
        self.letters = ""


def make_vendors(rng, count):
    countries = sorted(COUNTRIES)
    weights = [COUNTRIES[c][0] for c in countries]
    vendors, cores, names = [], set(), set()
    attempts = 0
    while len(vendors) < count and attempts < count * 200:
        attempts += 1
        country = rng.choices(countries, weights)[0]
        _, currency, pattern, roots, trades, forms = COUNTRIES[country]
        root, trade, form = rng.choice(roots), rng.choice(trades), rng.choice(forms)
        name = pattern.format(r=root, t=trade, s=form, c=rng.choice(CN_CITIES))
        core = vendor_core(name)
        # the root and trade alone must already tell the vendors apart
        core_rt = vendor_core(pattern.format(r=root, t=trade, s="", c="").strip(" ,"))
        if core in cores or core_rt in cores or name in names:
            continue
        cores.update((core, core_rt))
        names.add(name)
        vendor = Vendor(name, country, root, trade, form, currency)
        if rng.random() < 0.12:
            others = [c for c in ("EUR", "GBP", "USD") if c != currency]
            vendor.second_currency = rng.choice(others)
        vendor.scale = rng.uniform(math.log(40), math.log(25000))
        vendor.letters = "".join(rng.choice("ABCDEFGHJKMNPRTUVWXY") for _ in range(2))
        vendor.styles = rng.sample(INVOICE_STYLES, rng.choice((1, 1, 2, 2, 3)))
        vendors.append(vendor)
    return vendors, cores, names


# --- references ---------------------------------------------------------------------------

LOOKALIKE_TO_DIGIT = str.maketrans({"O": "0", "I": "1", "L": "1", "S": "5", "B": "8",
                                    "Z": "2"})


def reference_key(reference):
    """Two references with one key would read as the same bill's number."""
    text = reference.upper().translate(LOOKALIKE_TO_DIGIT)
    runs = re.findall(r"[A-Z]+|[0-9]+", text)
    return "|".join(run.lstrip("0") or "0" if run.isdigit() else run for run in runs)


class StyleState:
    """One vendor's counter for one numbering style."""

    def __init__(self, rng, style):
        self.style = style
        self.prefix = rng.choice(["F", "R", "FA", "INV", "FC", "RE", "FV", "BL"])
        self.branch = rng.randint(10, 99)
        self.seq = {"year_slash": rng.randint(1, 900), "prefix_dash": rng.randint(10000, 89999),
                    "letters_block": rng.randint(1000, 8999), "zero_pad": rng.randint(1000, 90000),
                    "plain": rng.randint(1000, 899999), "year_dash": rng.randint(1, 3000),
                    "compact": rng.randint(100, 9000)}[style]

    def next(self, rng, vendor, day):
        self.seq += rng.choice((1, 1, 2, 3, 5, 8, 13, 21, 34))
        s, y = self.seq, day.year
        if self.style == "year_slash":
            return "%d/%05d" % (y, s)
        if self.style == "prefix_dash":
            return "%s-%d" % (self.prefix, s)
        if self.style == "letters_block":
            return "%s%02d-%04d" % (vendor.letters, self.branch, s % 10000)
        if self.style == "zero_pad":
            return "%07d" % s
        if self.style == "plain":
            return "%d" % s
        if self.style == "year_dash":
            return "%s-%d-%04d" % (self.prefix, y, s)
        return "%s%02d%05d" % (self.prefix, y % 100, s)


INVOICE_STYLES = ["year_slash", "prefix_dash", "letters_block", "zero_pad", "plain",
                  "year_dash", "compact"]


# --- the ledger ---------------------------------------------------------------------------

class Ledger:
    def __init__(self, rng):
        self.rng = rng
        self.rows = []
        self.amounts = set()            # cents in use (absolute)
        self.vendor_amounts = {}        # vendor name -> set of cents
        self.keys = set()               # reference keys in use
        self.pairs = []                 # (kind, row id, row id)
        self.groups = []                # (kind, [row ids])

    def add(self, vendor, reference, day, cents, currency):
        note = ""
        if self.rng.random() < 0.28:
            word = self.rng.choice(NOTE_WORDS)
            note = word if self.rng.random() < 0.4 else "%s %d" % (word,
                                                                   self.rng.randint(1, 9999))
        self.rows.append([vendor, reference, day, cents, currency, note])
        return len(self.rows) - 1

    # amounts
    def amount_free(self, cents, vendor_name):
        if cents <= 0 or cents in self.amounts or cents - 1 in self.amounts \
                or cents + 1 in self.amounts:
            return False
        own = self.vendor_amounts.get(vendor_name, ())
        for p in TAX_PERCENTS:
            if with_tax(cents, p) in own:
                return False
            base = cents * 100 // (100 + p)
            for b in (base - 1, base, base + 1):
                if b in own and with_tax(b, p) == cents:
                    return False
        return True

    def take_amount(self, cents, vendor_name):
        self.amounts.add(cents)
        self.vendor_amounts.setdefault(vendor_name, set()).add(cents)

    def new_amount(self, vendor_name, scale, round_share=0.05, low=None, high=None):
        while True:
            value = math.exp(self.rng.gauss(scale, 0.8))
            if low is not None:
                value = self.rng.uniform(low, high)
            value = min(max(value, 5.0), 250000.0)
            if self.rng.random() < round_share:
                cents = int(round(value / 5.0)) * 500
            else:
                cents = int(round(value * 100))
            if cents % 100 == 0 and cents // 100 in ROUND_AMOUNTS:
                continue
            if self.amount_free(cents, vendor_name):
                self.take_amount(cents, vendor_name)
                return cents

    # references
    def take_reference(self, reference):
        key = reference_key(reference)
        if key in self.keys:
            return False
        self.keys.add(key)
        return True


def with_tax(cents, percent):
    return (cents * (100 + percent) + 50) // 100


def weekday(day):
    return day.weekday() < 5


def random_weekday(rng, start=START, end=END):
    span = (end - start).days
    while True:
        day = start + datetime.timedelta(days=rng.randint(0, span))
        if weekday(day):
            return day


def later_weekday(rng, day, low, high):
    options = [day + datetime.timedelta(days=k) for k in range(low, high + 1)]
    options = [d for d in options if weekday(d)] or options
    return rng.choice(options)


def near_weekday(rng, day, jitter):
    options = [day + datetime.timedelta(days=k) for k in range(-jitter, jitter + 1)]
    options = [d for d in options if weekday(d)] or options
    return rng.choice(options)


def add_months(day, months, day_of_month):
    month_index = day.month - 1 + months
    year, month = day.year + month_index // 12, month_index % 12 + 1
    return datetime.date(year, month, min(day_of_month, 28))


def format_amount(cents):
    sign = "-" if cents < 0 else ""
    cents = abs(cents)
    return "%s%d.%02d" % (sign, cents // 100, cents % 100)


# --- base payments ------------------------------------------------------------------------

def make_base(ledger, vendors, count):
    rng = ledger.rng
    weights = [1.0 / (i + 1) ** 0.7 for i in range(len(vendors))]
    picks = rng.choices(range(len(vendors)), weights, k=count)
    per_vendor = {}
    for index in picks:
        per_vendor.setdefault(index, []).append(random_weekday(rng))
    base_rows = []
    for index in sorted(per_vendor):
        vendor = vendors[index]
        states = [StyleState(rng, style) for style in vendor.styles]
        style_weights = [rng.uniform(0.2, 1.0) for _ in states]
        for day in sorted(per_vendor[index]):
            state = rng.choices(states, style_weights)[0]
            while True:
                reference = state.next(rng, vendor, day)
                if ledger.take_reference(reference):
                    break
            cents = ledger.new_amount(vendor.name, vendor.scale)
            currency = vendor.currency
            if vendor.second_currency and rng.random() < 0.25:
                currency = vendor.second_currency
            base_rows.append(ledger.add(vendor.name, reference, day, cents, currency))
    return base_rows


# --- planted repeats ----------------------------------------------------------------------

def respell(rng, vendor, taken_names):
    name = vendor.name
    options = []
    if name.upper() != name:
        options.append(name.upper())
    stem = name[: -len(vendor.form)].rstrip(" ,") if name.endswith(vendor.form) else None
    if stem:
        options.append(stem)
        for other in FORM_RESPELLINGS.get(vendor.form, []):
            joiner = ", " if name[len(stem):].startswith(",") else " "
            options.append(stem + joiner + other)
    words = name.split(" ")
    if len(words) > 1:
        cut = rng.randint(1, len(words) - 1)
        options.append(" ".join(words[:cut]) + "  " + " ".join(words[cut:]))
    options.append("The " + name)
    options = [o for o in options if o != name and o not in taken_names]
    choice = rng.choice(options)
    if rng.random() < 0.2 and stem and choice != name.upper():
        choice = choice.upper()
    return choice


def trading_name(rng, vendor, cores, taken_names):
    for _ in range(100):
        if rng.random() < 0.6:
            initials = "".join(w[0] for w in fold(vendor.root + " " + vendor.trade).split()
                               if w[0].isalpha()).upper()[:3]
            alias = "%s %s" % (initials, rng.choice(TRADING_WORDS))
        else:
            alias = "%s %s" % (vendor.root, rng.choice(DIVISION_WORDS))
            if rng.random() < 0.5:
                alias += " " + rng.choice(["Ltd", "GmbH", "S.A.", "B.V.", "Co., Ltd."])
        core = vendor_core(alias)
        if core not in cores and alias not in taken_names:
            cores.add(core)
            taken_names.add(alias)
            return alias
    raise RuntimeError("no trading name left for %s" % vendor.name)


def long_reference(reference):
    return len(reference) >= 7 and sum(ch.isdigit() for ch in reference) >= 5


def rekey(rng, reference, ledger):
    """A re-typed copy of the reference; None when none can be made."""
    digit_spots = [i for i, ch in enumerate(reference) if ch.isdigit()]
    options = []
    lookalikes = {"0": ["O"], "1": ["I", "l"], "5": ["S"], "8": ["B"], "2": ["Z"]}
    for i in digit_spots:
        for letter in lookalikes.get(reference[i], []):
            options.append(("lookalike", reference[:i] + letter + reference[i + 1:]))
    runs = list(re.finditer(r"[0-9]+", reference))
    if runs:
        run = runs[-1]
        text = run.group()
        stripped = text.lstrip("0")
        if stripped and stripped != text:
            options.append(("zeros", reference[:run.start()] + stripped + reference[run.end():]))
        if stripped:
            padded = "0" * rng.choice((1, 2, 3)) + text
            options.append(("zeros", reference[:run.start()] + padded + reference[run.end():]))
        for i in range(run.start(), run.end() - 1):
            a, b = reference[i], reference[i + 1]
            if a != b and not (i == run.start() and b == "0"):
                options.append(("swap", reference[:i] + b + a + reference[i + 2:]))
    hows = sorted({how for how, _ in options})
    rng.shuffle(hows)
    for how in hows:
        candidates = [c for h, c in options if h == how]
        rng.shuffle(candidates)
        for candidate in candidates:
            if how != "swap" or ledger.take_reference(candidate):
                return candidate
    return None


def plant_repeats(ledger, vendors_by_name, base_rows, per_kind, cores, taken_names):
    rng = ledger.rng
    pool = list(base_rows)
    rng.shuffle(pool)
    used = set()

    def take(accept=lambda row: True):
        for row_id in pool:
            if row_id not in used and accept(ledger.rows[row_id]):
                used.add(row_id)
                return row_id
        raise RuntimeError("ran out of base rows")

    def copy(row_id, vendor=None, reference=None, day=None, cents=None):
        v, r, d, c, cur, _ = ledger.rows[row_id]
        return ledger.add(v if vendor is None else vendor, r if reference is None else reference,
                          d if day is None else day, c if cents is None else cents, cur)

    for _ in range(per_kind):
        a = take()
        b = copy(a, day=later_weekday(rng, ledger.rows[a][2], 1, 40))
        ledger.pairs.append(("exact", a, b))

        a = take()
        vendor = vendors_by_name[ledger.rows[a][0]]
        spelled = respell(rng, vendor, taken_names)
        b = copy(a, vendor=spelled, day=later_weekday(rng, ledger.rows[a][2], 1, 45))
        ledger.pairs.append(("vendor spelling", a, b))

        a = take(lambda row: long_reference(row[1]))
        vendor = vendors_by_name[ledger.rows[a][0]]
        alias = trading_name(rng, vendor, cores, taken_names)
        b = copy(a, vendor=alias, day=later_weekday(rng, ledger.rows[a][2], 2, 60))
        ledger.pairs.append(("other vendor record", a, b))

        while True:
            a = take()
            retyped = rekey(rng, ledger.rows[a][1], ledger)
            if retyped:
                break
        b = copy(a, reference=retyped, day=later_weekday(rng, ledger.rows[a][2], 20, 150))
        ledger.pairs.append(("rekeyed invoice", a, b))

        while True:
            a = take()
            vendor_name, cents = ledger.rows[a][0], ledger.rows[a][3]
            taxed = with_tax(cents, rng.choice(TAX_PERCENTS))
            if taxed not in ledger.amounts and taxed - 1 not in ledger.amounts \
                    and taxed + 1 not in ledger.amounts:
                break
        ledger.take_amount(taxed, vendor_name)
        b = copy(a, cents=taxed, day=later_weekday(rng, ledger.rows[a][2], 1, 60))
        ledger.pairs.append(("tax added", a, b))

        a = take(lambda row: row[3] > 100)
        cents = ledger.rows[a][3]
        off = cents + rng.choice((-1, 1))
        ledger.take_amount(off, ledger.rows[a][0])
        b = copy(a, cents=off, day=later_weekday(rng, ledger.rows[a][2], 1, 40))
        ledger.pairs.append(("penny off", a, b))

        a = take()
        b = copy(a)
        ledger.pairs.append(("invoice lines pair", a, b))

        vendor = rng.choice(list(vendors_by_name.values()))
        if rng.random() < 0.5:
            kind, rows = "monthly rent", monthly_series(ledger, vendor)
        else:
            kind, rows = "weekly fixed price", stepped_series(ledger, vendor, 7, 10, 30)
        a = rng.choice(rows)
        b = copy(a, day=later_weekday(rng, ledger.rows[a][2], 1, 6))
        ledger.pairs.append(("series period paid twice", a, b))
        ledger.groups.append((kind, rows + [b]))


# --- look-alike groups that are not repeats ------------------------------------------------

def series_amount(ledger, vendor):
    return ledger.new_amount(vendor.name, vendor.scale, round_share=0.5)


def monthly_series(ledger, vendor, step_months=1, low=8, high=18):
    rng = ledger.rng
    count = rng.randint(low, high)
    cents = series_amount(ledger, vendor)
    first = random_weekday(rng, START, END - datetime.timedelta(days=30 * step_months * count // 2))
    day_of_month = rng.randint(1, 28)
    style = rng.choice(("contract", "month", "compact"))
    while True:
        contract = rng.randint(1000, 9999)
        prefix = rng.choice(["LSE", "RNT", "MIE", "LOY", "AFF", "CNT", "HUR", "UTL"])
        letter = rng.choice(["M", "MK", "R", "P", "LM"]) + vendor.letters[0]
        references, days = [], []
        for i in range(count):
            scheduled = add_months(first, i * step_months, day_of_month)
            day = near_weekday(rng, scheduled, 3)
            days.append(day)
            if step_months == 3:
                quarter = (scheduled.month - 1) // 3 + 1
                references.append("%s%d/%dQ%d" % (prefix, contract, scheduled.year, quarter))
            elif style == "contract":
                references.append("%s-%d-%02d" % (prefix, contract, i + 1))
            elif style == "month":
                references.append("%s%d-%02d" % (letter, scheduled.year, scheduled.month))
            else:
                references.append("%s%02d%02d" % (prefix, scheduled.year % 100, scheduled.month))
        keys = [reference_key(r) for r in references]
        if len(set(keys)) == len(keys) and not any(k in ledger.keys for k in keys):
            ledger.keys.update(keys)
            break
        style = "contract"
    currency = vendor.currency
    return [ledger.add(vendor.name, r, d, cents, currency) for r, d in zip(references, days)]


def stepped_series(ledger, vendor, step_days, low, high):
    rng = ledger.rng
    count = rng.randint(low, high)
    cents = series_amount(ledger, vendor)
    first = random_weekday(rng, START, END - datetime.timedelta(days=step_days * count // 2))
    while True:
        prefix = rng.choice(["F", "W", "WK", "L", "S", "T", "D"])
        start = rng.randint(10000, 98000)
        joiner = rng.choice(("-", "", "/"))
        references = ["%s%s%d" % (prefix, joiner, start + i) for i in range(count)]
        keys = [reference_key(r) for r in references]
        if not any(k in ledger.keys for k in keys):
            ledger.keys.update(keys)
            break
    days = [first + datetime.timedelta(days=step_days * i) for i in range(count)]
    return [ledger.add(vendor.name, r, d, cents, vendor.currency)
            for r, d in zip(references, days)]


def fresh_reference(ledger, vendor, day, style=None):
    rng = ledger.rng
    state = StyleState(rng, style or rng.choice(vendor.styles))
    while True:
        reference = state.next(rng, vendor, day)
        if ledger.take_reference(reference):
            return reference


def plant_decoys(ledger, vendors, per_kind):
    rng = ledger.rng
    amounts, names = list(ROUND_AMOUNTS), list(PLACEHOLDERS)
    rng.shuffle(amounts)
    rng.shuffle(names)
    # every round amount once before any comes back under another placeholder name
    ordered = [(names[(i + j) % len(names)], amounts[i])
               for j in range(len(names)) for i in range(len(amounts))]

    for n in range(per_kind):
        vendor = rng.choice(vendors)
        ledger.groups.append(("monthly rent", monthly_series(ledger, vendor)))

        vendor = rng.choice(vendors)
        ledger.groups.append(("weekly fixed price", stepped_series(ledger, vendor, 7, 10, 30)))

        vendor = rng.choice(vendors)
        if rng.random() < 0.5:
            rows = stepped_series(ledger, vendor, 14, 8, 20)
        else:
            rows = monthly_series(ledger, vendor, step_months=3, low=4, high=8)
        ledger.groups.append(("fortnightly or quarterly", rows))

        vendor = rng.choice(vendors)
        day = random_weekday(rng)
        reference = fresh_reference(ledger, vendor, day)
        cents = ledger.new_amount(vendor.name, vendor.scale)
        back = later_weekday(rng, day, 1, 5)
        again = later_weekday(rng, back, 1, 10)
        rows = [ledger.add(vendor.name, reference, day, cents, vendor.currency),
                ledger.add(vendor.name, reference, back, -cents, vendor.currency),
                ledger.add(vendor.name, reference, again, cents, vendor.currency)]
        ledger.groups.append(("reversal and re-post", rows))

        name, whole = ordered[n % len(ordered)]
        first = random_weekday(rng)
        rows = []
        for _ in range(rng.randint(3, 6)):
            day = later_weekday(rng, first, 0, 27)
            style = rng.choice(INVOICE_STYLES)
            reference = fresh_reference(ledger, vendors[0], day, style)
            rows.append(ledger.add(name, reference, day, whole * 100,
                                   rng.choice(("EUR", "EUR", "GBP", "USD"))))
        ledger.groups.append(("placeholder vendor", rows))

        vendor = rng.choice(vendors)
        day = random_weekday(rng)
        reference = fresh_reference(ledger, vendor, day)
        cents = ledger.new_amount(vendor.name, 0, low=4.0, high=180.0)
        rows = [ledger.add(vendor.name, reference, day, cents, vendor.currency)
                for _ in range(rng.randint(3, 10))]
        ledger.groups.append(("invoice lines one amount", rows))

        vendor = rng.choice(vendors)
        day = random_weekday(rng)
        reference = fresh_reference(ledger, vendor, day)
        rows = [ledger.add(vendor.name, reference, day, ledger.new_amount(vendor.name,
                                                                          vendor.scale),
                           vendor.currency)
                for _ in range(rng.randint(3, 6))]
        ledger.groups.append(("invoice lines other amounts", rows))

        currency = rng.choice(("EUR", "EUR", "GBP", "USD"))
        same_currency = [v for v in vendors if v.currency == currency]
        members = rng.sample(same_currency, rng.randint(2, 4))
        short = rng.choice(SHORT_REFERENCES)
        cents = ledger.new_amount(members[0].name, math.log(600), round_share=0.4)
        first = random_weekday(rng)
        rows = []
        for member in members:
            ledger.take_amount(cents, member.name)
            rows.append(ledger.add(member.name, short, later_weekday(rng, first, 0, 80),
                                   cents, member.currency))
        ledger.groups.append(("short invoice other vendors", rows))

        vendor = rng.choice(vendors)
        cents = ledger.new_amount(vendor.name, vendor.scale, round_share=0.3)
        styles = rng.sample(INVOICE_STYLES, rng.randint(2, 3))
        day = random_weekday(rng, START, END - datetime.timedelta(days=200))
        rows = []
        for style in styles:
            rows.append(ledger.add(vendor.name, fresh_reference(ledger, vendor, day, style), day,
                                   cents, vendor.currency))
            day = later_weekday(rng, day, 60, 160)
        ledger.groups.append(("same amount unrelated bills", rows))


# --- output -------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--truth", required=True)
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--base", type=int, default=15000)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    vendor_count = max(40, args.base // 22)
    vendors, cores, taken_names = make_vendors(rng, vendor_count)
    ledger = Ledger(rng)
    for whole in ROUND_AMOUNTS:
        ledger.amounts.add(whole * 100)
    base_rows = make_base(ledger, vendors, args.base)

    scale = args.base / 15000.0
    vendors_by_name = {v.name: v for v in vendors}
    plant_repeats(ledger, vendors_by_name, base_rows, max(3, round(40 * scale)), cores,
                  taken_names)
    plant_decoys(ledger, vendors, max(3, round(35 * scale)))

    order = sorted(range(len(ledger.rows)),
                   key=lambda i: (ledger.rows[i][2], rng.random()))
    line_of = {row_id: position + 2 for position, row_id in enumerate(order)}

    with open(args.out, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(["Supplier", "Reference", "Paid on", "Amount", "Currency", "Notes"])
        for row_id in order:
            vendor, reference, day, cents, currency, note = ledger.rows[row_id]
            writer.writerow([vendor, reference, day.isoformat(), format_amount(cents), currency,
                             note])

    with open(args.truth, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(["kind", "rows"])
        for kind, a, b in ledger.pairs:
            first, second = sorted((line_of[a], line_of[b]))
            writer.writerow([kind, "%d,%d" % (first, second)])
        for kind, rows in ledger.groups:
            writer.writerow(["decoy:" + kind, " ".join(str(line_of[r]) for r in sorted(
                rows, key=lambda r: line_of[r]))])

    counts = {}
    for kind, _, _ in ledger.pairs:
        counts[kind] = counts.get(kind, 0) + 1
    for kind, _ in ledger.groups:
        counts["decoy:" + kind] = counts.get("decoy:" + kind, 0) + 1
    print("%d rows, %d vendors" % (len(ledger.rows), len(vendors)), file=sys.stderr)
    for kind in list(DUPLICATE_KINDS) + ["decoy:" + k for k in DECOY_KINDS]:
        print("  %-40s %d" % (kind, counts.get(kind, 0)), file=sys.stderr)


if __name__ == "__main__":
    main()
