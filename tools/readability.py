#!/usr/bin/env python3
"""Flesch-Kincaid grade of every text in Data/Data.prd, as the panes show it.

Usage: tools/readability.py [Data/Data.prd] [--worst N] [--above GRADE]

Prints the average over all texts, the average of each kind of text (month, baby, mother, tip, the
Extras texts, the texts shown after the pregnancy), and the texts with the highest grade. RTF is reduced
to the words a pane shows. Syllables are counted with a small rule set (vowel groups, a silent final
"e", "-le" and "-ed" endings), which is what most readability tools do; the figures are a guide for
writers, not a measure to the decimal.
"""

import argparse
import re
import sys


def read_values(path):
    """Yields (section, key, value) for every entry of the INI file."""
    text = open(path, "rb").read().decode("cp1252")
    section = None
    for line in text.splitlines():
        stripped = line.strip()
        if not stripped or stripped.startswith(";"):
            continue
        if stripped.startswith("["):
            section = stripped[1:].split("]", 1)[0].strip()
            continue
        if "=" in stripped and section is not None:
            key, value = stripped.split("=", 1)
            yield section, key.strip(), value.strip()


def shown_text(value):
    """The words a pane shows for a value: RTF control words and groups that show nothing removed."""
    if not value.startswith("{\\rtf"):
        return value
    value = re.sub(r"\{\\fonttbl[^}]*\}[^}]*\}", "", value)
    value = re.sub(r"\{\\colortbl[^}]*\}", "", value)
    value = re.sub(r"\\'([0-9a-fA-F]{2})", lambda m: bytes([int(m.group(1), 16)]).decode("cp1252"), value)
    value = re.sub(r"\\u(-?\d+)\??", lambda m: chr(int(m.group(1)) % 65536), value)
    value = re.sub(r"\\(?:par|line)\b ?", "\n", value)
    value = re.sub(r"\\tab\b ?", "\t", value)
    value = re.sub(r"\\[a-zA-Z]+-?\d* ?", "", value)
    return value.replace("{", "").replace("}", "")


def syllables(word):
    word = word.lower()
    word = re.sub(r"[^a-z]", "", word)
    if not word:
        return 0
    if len(word) <= 3:
        return 1
    count = len(re.findall(r"[aeiouy]+", word))
    if word.endswith("e") and not word.endswith(("le", "ee", "ie", "ye")):
        count -= 1
    if word.endswith("ed") and not word.endswith(("ted", "ded")) and count > 1:
        count -= 1
    if word.endswith("es") and not word.endswith(("ses", "zes", "ces", "ges", "shes", "ches", "xes")) and count > 1:
        count -= 1
    # Vowel pairs read as two syllables: "ia" (bacteria), "io" (embryo, radio), "ua" (usual), but not
    # "-tion", "-sion", "-cial" or "-tial".
    count += len(re.findall(r"(?<![tsc])(?:ia|io)(?![aeiouy])|(?:ua|uo|iu)(?![aeiouy])", word))
    return max(1, count)


def measure(text):
    """(grade, words, sentences) of one text."""
    sentences = [s for s in re.split(r"(?<=[.!?])\s+|\n+", text) if re.search(r"[A-Za-z]", s)]
    words = re.findall(r"[A-Za-z0-9][A-Za-z0-9'\-]*", text)
    if not words or not sentences:
        return 0.0, 0, 0
    syllable_count = 0
    for word in words:
        # "two-week", "1-800-799-7233": each part is read on its own.
        for part in word.split("-"):
            if re.fullmatch(r"\d+", part):
                syllable_count += len(part) if len(part) <= 2 else 2
            elif part:
                syllable_count += syllables(part)
    grade = 0.39 * len(words) / len(sentences) + 11.8 * syllable_count / len(words) - 15.59
    return grade, len(words), len(sentences)


def kind(section, key):
    if section.startswith("WebMDWeek"):
        return {"MonthData": "month", "BabyData": "baby", "MomData": "mother", "WeekTipData": "tip"}.get(key)
    if section.startswith("KidsHealthWeek"):
        return {"BabyData": "extras baby", "MomData": "extras mother"}.get(key)
    if section in ("AfterTheBirth", "PregnancyEnded"):
        return "after"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", nargs="?", default="Data/Data.prd")
    parser.add_argument("--worst", type=int, default=10, help="how many of the hardest texts to list")
    parser.add_argument("--above", type=float, help="list every text above this grade instead")
    args = parser.parse_args()

    results = []
    seen_months = set()
    for section, key, value in read_values(args.file):
        group = kind(section, key)
        if group is None or not value:
            continue
        # The month text repeats in every week of the month: count it once.
        if group == "month":
            if value in seen_months:
                continue
            seen_months.add(value)
        grade, words, sentences = measure(shown_text(value))
        results.append((grade, f"{section}/{key}", group, words, sentences))

    if not results:
        print("no texts found", file=sys.stderr)
        return 1
    average = sum(r[0] for r in results) / len(results)
    print(f"{len(results)} texts, average grade {average:.1f}")
    for group in ("month", "baby", "mother", "tip", "extras baby", "extras mother", "after"):
        grades = [r[0] for r in results if r[2] == group]
        if grades:
            print(f"  {group:14} {len(grades):3} texts, average {sum(grades) / len(grades):4.1f}, highest {max(grades):4.1f}")
    above = sum(1 for r in results if r[0] > 8.0)
    print(f"{above} texts above grade 8")
    ranked = sorted(results, reverse=True)
    listed = [r for r in ranked if r[0] > args.above] if args.above is not None else ranked[: args.worst]
    for grade, name, _, words, sentences in listed:
        print(f"  {grade:4.1f}  {name}  ({words} words, {sentences} sentences)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
