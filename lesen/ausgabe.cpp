// hOCR and TSV from the page reader's structure (see ausgabe.h). Boxes are
// written as the formats have them: hOCR "bbox x0 y0 x1 y1" with the right
// and bottom edge exclusive, TSV left, top, width and height.
#include "ausgabe.h"

#include <cstdio>

namespace {

// Control characters (and DEL) as '?': a code or a file name never breaks a
// line of TSV or the markup.
std::string sichtbar(const std::string &s)
{
    std::string t = s;
    for (char &c : t)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return t;
}

// Text and attribute values of the markup.
std::string html(const std::string &s)
{
    std::string t;
    for (char c : sichtbar(s)) {
        switch (c) {
        case '&': t += "&amp;"; break;
        case '<': t += "&lt;"; break;
        case '>': t += "&gt;"; break;
        case '"': t += "&quot;"; break;
        case '\'': t += "&#39;"; break;
        default: t += c;
        }
    }
    return t;
}

// A quoted string of a property (the image's name): '"' and '\' escaped
// by a backslash, then as attribute text.
std::string zitat(const std::string &s)
{
    std::string t = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            t += '\\';
        t += c;
    }
    return html(t + "\"");
}

std::string bbox(const Kasten &k)
{
    char text[96];
    std::snprintf(text, sizeof text, "bbox %d %d %d %d", k.x0, k.y0, k.x1, k.y1);
    return text;
}

// The box of the lines that hold words (the block's region when none do).
Kasten tintenkasten(const LeseBlock &b)
{
    Kasten k;
    for (const LeseZeile &z : b.zeilen)
        k.dazu(z.kasten);
    return k.leer() ? b.bereich : k;
}

// One TSV row.
std::string tsv_zeile(int ebene, int seite, int block, int absatz, int zeile, int wort, const Kasten &k, int conf,
                      const std::string &text)
{
    char anfang[160];
    std::snprintf(anfang, sizeof anfang, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t", ebene, seite, block, absatz,
                  zeile, wort, k.x0, k.y0, k.breite(), k.hoehe(), conf);
    return anfang + sichtbar(text) + "\n";
}

} // namespace

bool format_lesen(const std::string &name, Format &f)
{
    if (name == "text")
        f = Format::text;
    else if (name == "hocr")
        f = Format::hocr;
    else if (name == "tsv")
        f = Format::tsv;
    else
        return false;
    return true;
}

const char *format_endung(Format f)
{
    switch (f) {
    case Format::hocr: return ".hocr";
    case Format::tsv: return ".tsv";
    default: return ".txt";
    }
}

std::string hocr_anfang(const std::string &programm)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\n"
           "    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n"
           " <head>\n"
           "  <title></title>\n"
           "  <meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\"/>\n"
           "  <meta name=\"ocr-system\" content=\"" +
           html(programm) +
           "\"/>\n"
           "  <meta name=\"ocr-capabilities\" content=\"ocr_page ocr_carea ocr_line ocrx_word\"/>\n"
           " </head>\n"
           " <body>\n";
}

std::string hocr_seite(const GeleseneSeite &s, int seitennummer)
{
    const std::string p = std::to_string(seitennummer);
    std::string t = "  <div class=\"ocr_page\" id=\"page_" + p + "\" title=\"image " + zitat(s.datei) + "; " +
                    bbox(Kasten{0, 0, s.breite, s.hoehe}) + "; ppageno " + std::to_string(s.nummer) + "\">\n";
    int nb = 0, nz = 0, nw = 0; // numbered through the page, as ids must be unique
    for (const LeseBlock &b : s.bloecke) {
        t += "   <div class=\"ocr_carea\" id=\"block_" + p + "_" + std::to_string(++nb) + "\" title=\"" +
             bbox(tintenkasten(b)) + "\">\n";
        for (const LeseZeile &z : b.zeilen) {
            if (z.woerter.empty())
                continue;
            t += "    <span class=\"ocr_line\" id=\"line_" + p + "_" + std::to_string(++nz) + "\" title=\"" +
                 bbox(z.kasten) + "\">";
            for (size_t i = 0; i < z.woerter.size(); ++i) {
                const LeseWort &w = z.woerter[i];
                t += std::string(i > 0 ? " " : "") + "<span class=\"ocrx_word\" id=\"word_" + p + "_" +
                     std::to_string(++nw) + "\" title=\"" + bbox(w.kasten) + "; x_wconf " +
                     std::to_string(w.sicherheit) + "\">" + html(w.text()) + "</span>";
            }
            t += "</span>\n";
        }
        t += "   </div>\n";
    }
    t += "  </div>\n";
    return t;
}

std::string hocr_ende() { return " </body>\n</html>\n"; }

std::string tsv_kopf()
{
    return "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n";
}

std::string tsv_seite(const GeleseneSeite &s, int seitennummer)
{
    std::string t = tsv_zeile(1, seitennummer, 0, 0, 0, 0, Kasten{0, 0, s.breite, s.hoehe}, -1, "");
    int nb = 0;
    for (const LeseBlock &b : s.bloecke) {
        ++nb;
        t += tsv_zeile(2, seitennummer, nb, 0, 0, 0, tintenkasten(b), -1, "");
        // a block is one paragraph: the page reader finds no paragraphs
        t += tsv_zeile(3, seitennummer, nb, 1, 0, 0, tintenkasten(b), -1, "");
        int nz = 0;
        for (const LeseZeile &z : b.zeilen) {
            if (z.woerter.empty())
                continue;
            ++nz;
            t += tsv_zeile(4, seitennummer, nb, 1, nz, 0, z.kasten, -1, "");
            int nw = 0;
            for (const LeseWort &w : z.woerter)
                t += tsv_zeile(5, seitennummer, nb, 1, nz, ++nw, w.kasten, w.sicherheit, w.text());
        }
    }
    return t;
}
