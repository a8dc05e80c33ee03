"""What the end-to-end tests write and read besides the harness: the database file in the
layout the program writes, the old INI database, the locale as Windows programs see it, and
the display texts the program answers with (English and German), so that tests can work out
the exact lines velcast prints."""

import datetime
import re

import harness

DATABASE_NAME = "Reminder Dates.xml"
OLD_DATABASE_NAME = "Tallymoon Database"

BIRTHDAY, ONCE, MONTHLY, EVERY_2ND, EVERY_3RD, EVERY_4TH, EVERY_6TH, DONT_REMIND, YEARLY = range(9)

# The display texts a print reply is built from, as the string tables hold them.
TEXTS = {
    "en": {
        "birthdays": "Birthdays:", "today": "today", "tomorrow": "tomorrow", "yesterday": "yesterday",
        "in_days": "in {} days", "days_ago": "{} days ago",
        "types": ["birthday", "once", "monthly", "every 2nd month", "every 3rd month",
                  "every 4th month", "every 6th month", "don't remind", "yearly"],
        # The short forms of the type names that do not fit the 7-byte age field.
        "age_types": {ONCE: "once", MONTHLY: "monthly", EVERY_2ND: "2nd mo.", EVERY_3RD: "3rd mo.",
                      EVERY_4TH: "4th mo.", EVERY_6TH: "6th mo."},
        "unknown_age": "unknown",  # velcast's own word for the record's "unknown"
    },
    "de": {
        "birthdays": "Geburtstage:", "today": "heute", "tomorrow": "morgen", "yesterday": "gestern",
        "in_days": "in {} Tagen", "days_ago": "vor {} Tagen",
        "types": ["Geburtstag", "einmalig", "monatlich", "alle 2 Monate", "alle 3 Monate",
                  "alle 4 Monate", "alle 6 Monate", "nicht erinnern", "j\u00e4hrlich"],
        "age_types": {ONCE: "einmal", MONTHLY: "monatl.", EVERY_2ND: "2-mtl.", EVERY_3RD: "3-mtl.",
                      EVERY_4TH: "4-mtl.", EVERY_6TH: "6-mtl."},
        "unknown_age": "unbekannt",
    },
}

# Print reply fields and their sizes; every text is cut to end with its zero inside the field.
FIELD_SIZES = {"name": 300, "date": 15, "relative": 50, "weekday": 15, "type": 20, "age": 7}


class Entry:
    """One database entry with the fields of the file. date: a datetime.date, or (day, month)
    for a day and month that need not exist together; anchor: a datetime.date."""

    def __init__(self, name, type_, date, year=None, year_unknown=False, anchor_enable=False,
                 anchor_days=0, mail=0, anchor=datetime.date(2000, 1, 1)):
        self.name, self.type = name, type_
        self.day, self.month = (date.day, date.month) if isinstance(date, datetime.date) else date
        self.year = date.year if year is None else year
        self.year_unknown, self.anchor_enable, self.anchor_days = year_unknown, anchor_enable, anchor_days
        self.mail, self.anchor = mail, anchor

    def fields(self):
        """The stored fields as a tuple, for comparing with read_database()."""
        return (self.name, self.type, self.day, self.month, self.year, self.year_unknown,
                self.anchor_enable, self.anchor_days, self.mail,
                (self.anchor.day, self.anchor.month, self.anchor.year))


def database_text(entries):
    """The text of "Reminder Dates.xml" for entries, tab-indented exactly as the program writes it."""
    lines = ["<Dates>", f"\t<Entries>{len(entries)}</Entries>"]
    for i, e in enumerate(entries):
        lines += [
            f"\t<Entry{i}>",
            f"\t\t<Name>{e.name}</Name>",
            f"\t\t<Type>{e.type}</Type>",
            "\t\t<Date>",
            f"\t\t\t<Day>{e.day}</Day>",
            f"\t\t\t<Month>{e.month}</Month>",
            f"\t\t\t<Year>{e.year}</Year>",
            f"\t\t\t<YearUnknown>{int(e.year_unknown)}</YearUnknown>",
            "\t\t</Date>",
            "\t\t<LocalAnchor>",
            f"\t\t\t<Enable>{int(e.anchor_enable)}</Enable>",
            f"\t\t\t<Days>{e.anchor_days}</Days>",
            "\t\t</LocalAnchor>",
            "\t\t<Timebase>",
            f"\t\t\t<Mail>{e.mail}</Mail>",
            "\t\t\t<Anchor>",
            f"\t\t\t\t<Day>{e.anchor.day}</Day>",
            f"\t\t\t\t<Month>{e.anchor.month}</Month>",
            f"\t\t\t\t<Year>{e.anchor.year}</Year>",
            "\t\t\t</Anchor>",
            "\t\t</Timebase>",
            f"\t</Entry{i}>",
        ]
    return ("\n".join(lines + ["</Dates>"]) + "\n").encode("cp1252")


def read_database(path):
    """The entries of a database file in the program's layout as fields() tuples, in file order;
    AssertionError when the file is not in that layout."""
    text = path.read_bytes().decode("cp1252")
    count = re.match(r"<Dates>\n\t<Entries>(-?\d+)</Entries>\n", text)
    assert count, f"{path.name} does not start like a database file: {text[:80]!r}"
    pattern = re.compile(
        r"\t<Entry(\d+)>\n\t\t<Name>(.*?)</Name>\n\t\t<Type>(-?\d+)</Type>\n"
        r"\t\t<Date>\n\t\t\t<Day>(\d+)</Day>\n\t\t\t<Month>(\d+)</Month>\n\t\t\t<Year>(\d+)</Year>\n"
        r"\t\t\t<YearUnknown>([01])</YearUnknown>\n\t\t</Date>\n"
        r"\t\t<LocalAnchor>\n\t\t\t<Enable>([01])</Enable>\n\t\t\t<Days>(-?\d+)</Days>\n\t\t</LocalAnchor>\n"
        r"\t\t<Timebase>\n\t\t\t<Mail>(\d+)</Mail>\n\t\t\t<Anchor>\n\t\t\t\t<Day>(\d+)</Day>\n"
        r"\t\t\t\t<Month>(\d+)</Month>\n\t\t\t\t<Year>(\d+)</Year>\n\t\t\t</Anchor>\n\t\t</Timebase>\n"
        r"\t</Entry\1>\n")
    entries, at = [], count.end()
    while True:
        m = pattern.match(text, at)
        if not m:
            break
        harness.check(int(m.group(1)), len(entries), "entry number")
        g = m.groups()
        entries.append((g[1], int(g[2]), int(g[3]), int(g[4]), int(g[5]), g[6] == "1", g[7] == "1",
                        int(g[8]), int(g[9]), (int(g[10]), int(g[11]), int(g[12]))))
        at = m.end()
    harness.check(text[at:], "</Dates>\n", f"rest of {path.name}")
    harness.check(int(count.group(1)), len(entries), "Entries count")
    return entries


def old_database_text(people):
    """An old-format INI database; people: dicts with name, date (day, month, year) and
    optionally late, type, year_unknown, own_anchor, timebase (day, month, year), mail."""
    sections = {s: [] for s in ("People", "Late", "Dates", "YearUnknown", "LocalAnchorSetting",
                                "Timebase", "AutomailTimebase")}
    sections["People"].append(f"Entries={len(people)}")
    for i, p in enumerate(people):
        key = f"Person{i}"
        sections["People"].append(f"{key}={p['name']}|{p['date'][0]} {p['date'][1]} {p['date'][2]}")
        for field, section in (("late", "Late"), ("type", "Dates"), ("mail", "AutomailTimebase")):
            if field in p:
                sections[section].append(f"{key}={p[field]}")
        for field, section in (("year_unknown", "YearUnknown"), ("own_anchor", "LocalAnchorSetting")):
            if p.get(field):
                sections[section].append(f"{key}=1")
        if "timebase" in p:
            sections["Timebase"].append(f"{key}={' '.join(map(str, p['timebase']))}")
    text = ""
    for name, lines in sections.items():
        if lines:
            text += f"[{name}]\r\n" + "".join(line + "\r\n" for line in lines)
    return text.encode("cp1252")


# ---- the locale and the texts of a print reply


class Locale:
    """The user locale's date values as Windows programs of a session see them (locale_info.exe)."""

    def __init__(self, session):
        result = session.wine("locale_info.exe")
        harness.check(result.code, 0, "locale_info exit code")
        values = dict(line.split(" ", 1) for line in result.text.splitlines() if " " in line)
        self.short_date_picture = values["shortdate"]
        self.order, self.day_zero, self.month_zero = values["idate"], values["idaylzero"], values["imonlzero"]
        self.separator = values["sdate"]
        self.day_names = [values[f"day{i}"] for i in range(7)]

    def day_name(self, date):
        """The full name of date's weekday."""
        return self.day_names[(date.weekday() + 1) % 7]

    def short_date(self, date):
        """date in the short-date picture."""
        return format_picture(self.short_date_picture, date)

    def yearless_date(self, date):
        """date without its year as the program writes it for a year-unknown entry: day first
        (with a closing separator after a point) or month first, the locale's separator between."""
        day = "dd" if self.day_zero == "1" else "d"
        month = "MM" if self.month_zero == "1" else "M"
        literal = "'" + self.separator + "'"
        if self.order == "1":
            picture = day + literal + month + (literal if self.separator.startswith(".") else "")
        else:
            picture = month + literal + day
        return format_picture(picture, date)


def format_picture(picture, date):
    """date formatted with a Windows date picture of d, dd, M, MM, yy, yyyy and quoted literals."""
    out, i = "", 0
    while i < len(picture):
        c = picture[i]
        if c == "'":
            end = picture.index("'", i + 1)
            out += picture[i + 1:end]
            i = end + 1
            continue
        run = len(re.match(re.escape(c) + "*", picture[i:]).group(0))
        if c == "d" and run <= 2:
            out += f"{date.day:0{run}d}"
        elif c == "M" and run <= 2:
            out += f"{date.month:0{run}d}"
        elif c == "y" and run in (2, 4):
            out += f"{date.year % 100:02d}" if run == 2 else f"{date.year:04d}"
        elif c.isalpha():
            raise ValueError(f"date picture {picture!r}: {c * run} is not handled here")
        else:
            out += c * run
        i += run
    return out


def cut(text, field):
    """text as velcast writes a print reply field: whole when it fits the field (filling it
    exactly included), else cut to the field's size less one byte; control characters as blanks."""
    data = text.encode("cp1252")
    if len(data) > FIELD_SIZES[field]:
        data = data[:FIELD_SIZES[field] - 1]
    return "".join(" " if ord(c) < 0x20 or c == "\x7f" else c for c in data.decode("cp1252"))


def relative_day(texts, days, weekday):
    """The relative day text of an item due in days (negative: past), weekday its day's name."""
    if days < -1:
        return f"{weekday} {texts['days_ago'].format(-days)}"
    if days == -1:
        return f"{texts['yesterday']}, {weekday}"
    if days == 0:
        return texts["today"]
    if days == 1:
        return f"{texts['tomorrow']}, {weekday}"
    return f"{weekday} {texts['in_days'].format(days)}"


class Item:
    """The fields of one print reply as velcast's placeholders write them."""

    def __init__(self, name, date, days, relative, weekday, type_, age):
        self.n, self.d, self.R = cut(name, "name"), cut(date, "date"), days
        self.r, self.w = cut(relative, "relative"), cut(weekday, "weekday")
        self.t, self.a = cut(type_, "type"), cut(age, "age")


def expected_item(entry, occurrence, today, locale, lang, json=False):
    """The print reply of a listed entry whose relevant occurrence is the date occurrence, seen on
    today, as velcast writes it in lines (json: as the record holds it)."""
    texts = TEXTS[lang]
    days = (occurrence - today).days
    weekday = locale.day_name(occurrence)
    date = locale.yearless_date(occurrence) if entry.year_unknown else locale.short_date(
        occurrence if entry.type in (MONTHLY, EVERY_2ND, EVERY_3RD, EVERY_4TH, EVERY_6TH)
        else datetime.date(entry.year, entry.month, entry.day))
    type_text = texts["types"][entry.type]
    unknown = entry.type in (BIRTHDAY, YEARLY, DONT_REMIND) and entry.year_unknown
    if entry.type in (BIRTHDAY, YEARLY, DONT_REMIND):
        age = "unknown" if entry.year_unknown else str(today.year - entry.year)
    elif len(type_text.encode("cp1252")) <= FIELD_SIZES["age"]:
        age = type_text
    else:
        age = texts["age_types"][entry.type]
    item = Item(entry.name, date, days, relative_day(texts, days, weekday), weekday, type_text, age)
    if unknown and not json:
        item.a = texts["unknown_age"]  # velcast's word, not cut by the field
    return item


# ---- windows of the running program


def dialog_info(session, caption):
    """What Windows knows of the top-level window captioned caption (dialog_info.exe):
    {hwnd, class, owner, owner_class, children: [(class, id, text)], items: [(combo or list box id, text)],
    rects: {id: (left, top, right, bottom)} of the children in screen coordinates, selected:
    {combo id: index}, cells: {list view id: {(row, column): text}}, row_rects: {list view id:
    {row: rect}}, places: [(id, rect, visible, enabled, checked)] per child in the order of
    children, cell_widths: {list view id: {(row, column): pixels of its text}}, column_widths:
    {list view id: {column: pixels}}}; None when there is none."""
    result = session.wine("dialog_info.exe", caption)
    if result.code == 2:
        return None
    harness.check(result.code, 0, "dialog_info exit code")
    info = {"children": [], "items": [], "rects": {}, "selected": {}, "cells": {}, "row_rects": {}, "places": [],
            "cell_widths": {}, "column_widths": {}}

    def unescaped(text):
        return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), text)

    for line in result.text.splitlines():
        key, _, value = line.partition(" ")
        if key == "child":
            kind, number, text = (value.split(" ", 2) + [""])[:3]
            info["children"].append((kind, int(number), unescaped(text)))
        elif key == "child_rect":
            number, *rect = value.split()
            info["rects"][int(number)] = tuple(int(v) for v in rect)
        elif key == "child_state":
            number, visible, enabled, checked = (int(v) for v in value.split())
            info["places"].append((number, info["rects"].get(number), visible == 1, enabled == 1, checked))
        elif key == "row_rect":
            number, row, *rect = value.split()
            info["row_rects"].setdefault(int(number), {})[int(row)] = tuple(int(v) for v in rect)
        elif key == "selected":
            number, index = value.split()
            info["selected"][int(number)] = int(index)
        elif key == "cell":
            number, row, column, *text = value.split(" ", 3)
            info["cells"].setdefault(int(number), {})[(int(row), int(column))] = unescaped((text or [""])[0])
        elif key == "cell_width":
            number, row, column, width = (int(v) for v in value.split())
            info["cell_widths"].setdefault(number, {})[(row, column)] = width
        elif key == "column_width":
            number, column, width = (int(v) for v in value.split())
            info["column_widths"].setdefault(number, {})[column] = width
        elif key == "item":
            number, _, text = value.partition(" ")
            info["items"].append((int(number), unescaped(text)))
        else:
            info[key] = value
    for key in ("hwnd", "owner"):
        info[key] = int(info[key], 16)
    return info


def text_of(info, control):
    """The text of the control with the id control in a dialog_info."""
    return next(text for _, id_, text in info["children"] if id_ == control)


def place_of(info, control):
    """The (id, rect, visible, enabled, checked) of the control with the id control in a dialog_info."""
    return next(p for p in info["places"] if p[0] == control)


def centre(rect):
    """The middle of a (left, top, right, bottom) rectangle."""
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2
