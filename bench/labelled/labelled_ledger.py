#!/usr/bin/env python3
"""A payments ledger with planted duplicates of known kinds and look-alike decoys, labelled.

Usage: labelled_ledger.py --out LEDGER.csv --truth TRUTH.csv [--seed N] [--base ROWS]

The ledger's columns are Vendor, Invoice, Date, Amount, Currency, Memo. Base payments have one
vendor, invoice and amount each, so that the base alone holds no pair; to it are added:

- duplicates, one pair each, of these kinds: exact; vendor spelling (the same vendor written
  another way); other vendor record (the same long invoice and amount under an unrelated vendor
  name); rekeyed invoice (look-alike characters, leading zeros, two characters swapped, paid
  weeks later); tax added (the same invoice paid again with a sales tax or VAT rate on top);
  penny off; a month of a series paid twice; two lines of one invoice, amount and date;
- decoys, groups of payments that look alike and are not duplicates: monthly rent with invoice
  numbers in sequence, weekly fixed-price bills, a reversal and its re-post, payments to empty
  and placeholder vendors, one invoice paid in many lines of one amount, one invoice in lines of
  unrelated amounts, short invoice numbers shared by different vendors.

The truth file has one line per duplicate pair, "kind,row_a,row_b", and one per decoy group,
"decoy:kind,row row row ...". Rows are the file's line numbers, the header being line 1, as the
result tables' "Rows" column gives them. Deterministic for a seed; standard library only.
"""

import argparse
import csv
import datetime
import random

WORDS = ("Atlas Northwind BluePeak Cedar Harbor Summit Granite Riverside Oakridge Keystone "
         "Pinnacle Meridian Crescent Evergreen Horizon Silverline Redwood Lakeshore Ironbridge "
         "Bright Falcon Juniper Maple Orchid Quarry Sterling Willow Zephyr Beacon Copper").split()
TRADES = ("Supplies Logistics Office Engineering Marketing Electric Foods Rentals Consulting "
          "Printing Security Cleaning Freight Software Catering Plumbing").split()
SUFFIXES = ["Ltd", "Inc", "LLC", "GmbH", "Co.", "PLC", "S.A.", "Corp"]
PLACEHOLDERS = ["N/A", "Various", "Sundry", "Not applicable", "", "Cash", "Diverse", "Varios"]
TAX_RATES = [0.05, 0.07, 0.08, 0.10, 0.19, 0.20, 0.21]
LOOK_ALIKE = {"0": "O", "1": "I", "5": "S", "8": "B", "2": "Z"}
START = datetime.date(2025, 1, 6)


class Ledger:
    def __init__(self, rng):
        self.rng = rng
        self.rows = []  # each [vendor, invoice, date, amount, currency, memo]
        self.truth = []
        self.used_amounts = set()
        self.used_invoices = set()

    def add(self, vendor, invoice, date, amount, currency="USD", memo=""):
        self.rows.append([vendor, invoice, date.isoformat(), "%.2f" % amount, currency, memo])
        return len(self.rows) + 1  # the header is line 1

    def fresh_amount(self, low=80.0, high=25000.0):
        while True:
            amount = round(self.rng.uniform(low, high), 2)
            if amount not in self.used_amounts:
                self.used_amounts.add(amount)
                return amount

    def fresh_invoice(self, prefix="INV-", digits=6):
        while True:
            invoice = prefix + str(self.rng.randrange(10 ** (digits - 1), 10 ** digits))
            if invoice not in self.used_invoices:
                self.used_invoices.add(invoice)
                return invoice

    def day(self, low=0, high=330):
        return START + datetime.timedelta(days=self.rng.randrange(low, high))

    def pair(self, kind, row_a, row_b):
        self.truth.append((kind, "%d,%d" % (row_a, row_b)))

    def decoy(self, kind, rows):
        self.truth.append(("decoy:" + kind, " ".join(map(str, rows))))


def vendor_names(rng, count):
    names = set()
    while len(names) < count:
        names.add("%s %s %s" % (rng.choice(WORDS), rng.choice(TRADES), rng.choice(SUFFIXES)))
    return sorted(names)


def spelled_otherwise(rng, vendor):
    words = vendor.split()
    forms = [vendor.upper(), " ".join(words[:-1]), "The " + vendor, vendor.replace(" ", "  "),
             " ".join(words[:-1]) + " " + {"Ltd": "Limited", "Inc": "Inc.", "Co.": "Company"}
             .get(words[-1], words[-1] + ".")]
    return rng.choice(forms)


def rekeyed(rng, invoice):
    """The invoice typed again: a look-alike letter, leading zeros or two characters swapped."""
    digits = [i for i, c in enumerate(invoice) if c in LOOK_ALIKE]
    choice = rng.randrange(3)
    if choice == 0 and digits:
        at = rng.choice(digits)
        return invoice[:at] + LOOK_ALIKE[invoice[at]] + invoice[at + 1:]
    if choice == 1:
        head = invoice.rstrip("0123456789")
        return head + "00" + invoice[len(head):]
    for _ in range(20):
        at = rng.randrange(len(invoice) - 1)
        if invoice[at] != invoice[at + 1] and invoice[at].isdigit() and invoice[at + 1].isdigit():
            return invoice[:at] + invoice[at + 1] + invoice[at] + invoice[at + 2:]
    return invoice[:-1] + ("1" if invoice[-1] != "1" else "2")


def plant_duplicates(ledger, vendors, count):
    rng = ledger.rng
    kinds = ["exact", "vendor spelling", "other vendor record", "rekeyed invoice",
             "tax added", "penny off", "invoice lines pair"]
    for i in range(count):
        kind = kinds[i % len(kinds)]
        vendor = rng.choice(vendors)
        invoice = ledger.fresh_invoice()
        amount = ledger.fresh_amount()
        date = ledger.day()
        first = ledger.add(vendor, invoice, date, amount)
        later = date + datetime.timedelta(days=rng.randrange(1, 25))
        if kind == "exact":
            second = ledger.add(vendor, invoice, later, amount)
        elif kind == "vendor spelling":
            second = ledger.add(spelled_otherwise(rng, vendor), invoice, later, amount)
        elif kind == "other vendor record":
            other = rng.choice([v for v in vendors if v.split()[0] != vendor.split()[0]])
            second = ledger.add(other, invoice, later, amount)
        elif kind == "rekeyed invoice":
            weeks_later = date + datetime.timedelta(days=rng.randrange(35, 120))
            second = ledger.add(vendor, rekeyed(rng, invoice), weeks_later, amount)
        elif kind == "tax added":
            taxed = round(amount * (1 + rng.choice(TAX_RATES)), 2)
            ledger.used_amounts.add(taxed)
            second = ledger.add(vendor, invoice, later, taxed)
        elif kind == "penny off":
            off = round(amount + rng.choice([-0.01, 0.01]), 2)
            ledger.used_amounts.add(off)
            second = ledger.add(vendor, invoice, later, off)
        else:
            second = ledger.add(vendor, invoice, date, amount, memo="line 2")
        ledger.pair(kind, first, second)


def plant_series(ledger, vendors, count):
    """Monthly rent and weekly fixed-price bills; some series have one period paid twice."""
    rng = ledger.rng
    for i in range(count):
        vendor = rng.choice(vendors)
        amount = ledger.fresh_amount(500, 9000)
        monthly = i % 2 == 0
        base = ledger.fresh_invoice("RENT-" if monthly else "INV-", 4)
        rows = []
        periods = 12 if monthly else 20
        for period in range(periods):
            step = datetime.timedelta(days=30 * period + rng.randrange(-2, 3) if monthly
                                      else 7 * period)
            invoice = ("%s-%02d" % (base, period + 1)) if monthly else \
                base[:-4] + str(int(base[-4:]) + period)
            rows.append((ledger.add(vendor, invoice, START + step, amount), invoice, step))
        ledger.decoy("monthly rent" if monthly else "weekly fixed price", [r for r, _, _ in rows])
        if i % 3 == 0:  # one period paid twice: a real duplicate inside the series
            row, invoice, step = rng.choice(rows)
            again = ledger.add(vendor, invoice, START + step + datetime.timedelta(days=3), amount)
            ledger.pair("series period paid twice", row, again)


def plant_decoys(ledger, vendors, count):
    rng = ledger.rng
    for i in range(count):
        vendor = rng.choice(vendors)
        date = ledger.day()
        kind = i % 5
        if kind == 0:  # reversed and posted again: one payment stands
            invoice, amount = ledger.fresh_invoice(), ledger.fresh_amount()
            rows = [ledger.add(vendor, invoice, date, amount),
                    ledger.add(vendor, invoice, date + datetime.timedelta(days=2), -amount,
                               memo="reversal"),
                    ledger.add(vendor, invoice, date + datetime.timedelta(days=4), amount,
                               memo="re-post")]
            ledger.decoy("reversal and re-post", rows)
        elif kind == 1:  # placeholder vendors paying common round sums
            amount = rng.choice([25.0, 50.0, 100.0, 150.0, 200.0])
            placeholder = rng.choice(PLACEHOLDERS)
            rows = [ledger.add(placeholder, ledger.fresh_invoice("R", 5),
                               date + datetime.timedelta(days=d), amount)
                    for d in sorted(rng.sample(range(28), 4))]
            ledger.decoy("placeholder vendor", rows)
        elif kind == 2:  # one invoice paid in many lines of one amount, one day
            invoice, amount = ledger.fresh_invoice(), ledger.fresh_amount(3, 60)
            rows = [ledger.add(vendor, invoice, date, amount, memo="line %d" % n)
                    for n in range(1, rng.randrange(4, 9))]
            ledger.decoy("invoice lines of one amount", rows)
        elif kind == 3:  # one invoice in lines of unrelated amounts
            invoice = ledger.fresh_invoice()
            rows = [ledger.add(vendor, invoice, date, ledger.fresh_amount(), memo="line %d" % n)
                    for n in range(1, 4)]
            ledger.decoy("invoice lines of other amounts", rows)
        else:  # short invoice numbers that different vendors both use
            amount = ledger.fresh_amount(100, 900)
            short = rng.choice(["1", "01", "100", "12", "7"])
            others = rng.sample([v for v in vendors if v != vendor], 2)
            rows = [ledger.add(v, short, date + datetime.timedelta(days=n * 9), amount)
                    for n, v in enumerate([vendor] + others)]
            ledger.decoy("short invoice of other vendors", rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--truth", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--base", type=int, default=18000, help="base payments")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    ledger = Ledger(rng)
    vendors = vendor_names(rng, max(60, args.base // 40))
    for _ in range(args.base):
        ledger.add(rng.choice(vendors), ledger.fresh_invoice(), ledger.day(),
                   ledger.fresh_amount(), rng.choice(["USD"] * 8 + ["EUR", "GBP"]))
    plant_duplicates(ledger, vendors, args.base // 30)
    plant_series(ledger, vendors, max(6, args.base // 600))
    plant_decoys(ledger, vendors, args.base // 40)
    with open(args.out, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(["Vendor", "Invoice", "Date", "Amount", "Currency", "Memo"])
        writer.writerows(ledger.rows)
    with open(args.truth, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(["kind", "rows"])
        writer.writerows(ledger.truth)


if __name__ == "__main__":
    main()
