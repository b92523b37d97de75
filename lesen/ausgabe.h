// The output formats of glyfant-lesen beside plain text: hOCR (the HTML
// microformat of OCR results) and TSV in the columns other OCR programs
// write, each made from the page reader's blocks, lines and words. Makes
// strings only; writing them is the program's.
#pragma once
#include <string>
#include <vector>

#include "seitenleser.h"

enum class Format { text, hocr, tsv };

// A page read: where it came from (file, page number from 0 in the file),
// its size and what the page reader read on it.
struct GeleseneSeite {
    std::string datei;
    int nummer = 0;
    int breite = 0, hoehe = 0;
    std::vector<LeseBlock> bloecke;
};

// The name of a format ("text", "hocr", "tsv") into f; false when unknown.
bool format_lesen(const std::string &name, Format &f);
// The file name ending of f for -o: ".txt", ".hocr", ".tsv".
const char *format_endung(Format f);

// hOCR: the document's head (program name and version in ocr-system), one
// ocr_page per page (seitennummer counts the pages of the run from 1), and
// the end of the document.
std::string hocr_anfang(const std::string &programm);
std::string hocr_seite(const GeleseneSeite &s, int seitennummer);
std::string hocr_ende();

// TSV: the header line, and the rows of one page (levels 1 page, 2 block,
// 3 paragraph, 4 line, 5 word; conf -1 but for words).
std::string tsv_kopf();
std::string tsv_seite(const GeleseneSeite &s, int seitennummer);
