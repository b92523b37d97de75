#!/usr/bin/env python3
"""Reads glyfant-lesen's hOCR or TSV back as their consumers do and checks
them against the plain text of the same pages.

formate_pruefen.py hocr DATEI TEXT [SEITENNAME...]
formate_pruefen.py tsv DATEI TEXT
DATEI the output, TEXT the plain text output of the same call (pages
separated by a line holding a form feed). Exit status 0 when everything
holds, else 1 with the reasons on standard error."""
import csv
import re
import sys
from html.parser import HTMLParser

LEER = {"meta", "br", "img", "link"}
fehler = []


def pruefen(bedingung, text):
    if not bedingung:
        fehler.append(text)


def seiten_aus_text(datei):
    with open(datei, encoding="utf-8") as f:
        inhalt = f.read()
    seiten = inhalt.split("\f\n") if inhalt else []
    # the words of every line that holds some, per page
    return [[z.split(" ") for z in s.split("\n") if z.strip()] for s in seiten]


def bbox(title):
    m = re.search(r"bbox (-?\d+) (-?\d+) (-?\d+) (-?\d+)", title or "")
    return tuple(int(v) for v in m.groups()) if m else None


def innen(klein, gross):
    return klein[0] >= gross[0] and klein[1] >= gross[1] and klein[2] <= gross[2] and klein[3] <= gross[3]


class Hocr(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.offen = []  # (tag, class)
        self.seiten = []  # per page: [(image, bbox), [lines: [words]]]
        self.wort = None
        self.ids = set()

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag not in LEER:
            self.offen.append((tag, a.get("class")))
        klasse, title = a.get("class"), a.get("title")
        if a.get("id"):
            pruefen(a["id"] not in self.ids, "id doppelt: " + a["id"])
            self.ids.add(a["id"])
        if klasse == "ocr_page":
            # a quoted string: '"' and '\' escaped by a backslash
            m = re.search(r'image "((?:[^"\\]|\\.)*)"', title or "")
            self.seite_box = bbox(title)
            pruefen(self.seite_box is not None and self.seite_box[:2] == (0, 0), "ocr_page ohne bbox 0 0")
            self.seiten.append((re.sub(r"\\(.)", r"\1", m.group(1)) if m else None, []))
        elif klasse == "ocr_carea":
            pruefen(bbox(title) and innen(bbox(title), self.seite_box), "ocr_carea-bbox ausserhalb")
        elif klasse == "ocr_line":
            self.zeile_box = bbox(title)
            pruefen(self.zeile_box and innen(self.zeile_box, self.seite_box), "ocr_line-bbox ausserhalb")
            self.seiten[-1][1].append([])
        elif klasse == "ocrx_word":
            b = bbox(title)
            m = re.search(r"x_wconf (\d+)", title or "")
            pruefen(b and innen(b, self.zeile_box), "ocrx_word-bbox nicht in der Zeile: %s" % title)
            pruefen(m and 0 <= int(m.group(1)) <= 100, "x_wconf fehlt oder ausserhalb 0-100: %s" % title)
            self.wort = ""

    def handle_endtag(self, tag):
        if tag in LEER:
            return
        pruefen(self.offen and self.offen[-1][0] == tag, "</%s> schliesst nichts Offenes" % tag)
        if self.offen and self.offen[-1][0] == tag:
            _, klasse = self.offen.pop()
            if klasse == "ocrx_word":
                self.seiten[-1][1][-1].append(self.wort)
                self.wort = None

    def handle_data(self, data):
        if self.wort is not None:
            self.wort += data


def hocr(datei, text, namen):
    p = Hocr()
    with open(datei, encoding="utf-8") as f:
        inhalt = f.read()
    pruefen(inhalt.startswith("<?xml"), "kein XML-Kopf")
    p.feed(inhalt)
    p.close()
    pruefen(not p.offen, "nicht geschlossen: %s" % p.offen)
    pruefen([z for _, z in p.seiten] == seiten_aus_text(text), "Woerter anders als im Text")
    if namen:
        pruefen([n for n, _ in p.seiten] == namen, "Seitennamen %s statt %s" % ([n for n, _ in p.seiten], namen))


def tsv(datei, text):
    with open(datei, encoding="utf-8", newline="") as f:
        zeilen = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    kopf = "level page_num block_num par_num line_num word_num left top width height conf text".split()
    pruefen(zeilen and zeilen[0] == kopf, "Kopfzeile: %s" % (zeilen[0] if zeilen else None))
    seiten = {}
    for z in zeilen[1:]:
        pruefen(len(z) == 12, "nicht 12 Spalten: %s" % z)
        if len(z) != 12:
            continue
        ebene, seite, block, absatz, zeile, wort, l, o, b, h, conf = (int(v) for v in z[:11])
        pruefen(b >= 0 and h >= 0, "negative Groesse: %s" % z)
        if ebene == 1:
            seiten[seite] = {}
            seitenbox = (0, 0, b, h)
        pruefen(innen((l, o, l + b, o + h), seitenbox), "Kasten ausserhalb der Seite: %s" % z)
        if ebene == 5:
            pruefen(0 <= conf <= 100 and z[11], "Wort ohne Text oder conf: %s" % z)
            seiten[seite].setdefault((block, absatz, zeile), []).append((wort, z[11]))
        else:
            pruefen(conf == -1 and z[11] == "", "Ebene %d mit conf oder Text: %s" % (ebene, z))
    gelesen = [[[w for _, w in sorted(v)] for _, v in sorted(s.items())] for _, s in sorted(seiten.items())]
    pruefen(sorted(seiten) == list(range(1, len(seiten) + 1)), "Seitennummern: %s" % sorted(seiten))
    pruefen(gelesen == seiten_aus_text(text), "Woerter anders als im Text")


if __name__ == "__main__":
    if sys.argv[1] == "hocr":
        hocr(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        tsv(sys.argv[2], sys.argv[3])
    for f in fehler:
        print("formate_pruefen: " + f, file=sys.stderr)
    sys.exit(1 if fehler else 0)
