// Menu table, layout, ids, choosing, shortcuts and keyboard navigation,
// without an X server: the layout runs with a fixed-width font (the default
// metrics 6 x 8, row pitch 12) and no windows are created.
#include <gtest/gtest.h>

#include "ereignisse.h"
#include "intern.h"
#include "menue_intern.h"
#include "menue_tastatur.h"

#include <string>
#include <vector>

namespace {

std::vector<long> aufrufe; // ids the test handlers were called with
void merken(long id) { aufrufe.push_back(id); }
void anderer(long id) { aufrufe.push_back(1000000 + id); }

int feste_breite(const std::string &s) { return pixprobuchst_x * static_cast<int>(s.size()); }

class Menue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(korgraf_dpy, nullptr);
        leeren();
        aufrufe.clear();
    }
    void TearDown() override { leeren(); }
    static void leeren()
    {
        klappr.aktiv = 0;
        menu_clear();
        menu_reset();
        amigatast.aktiv = 0;
    }
    // the application's table: four columns, seven rows, "File" has three entries
    static void anwendungsmenue()
    {
        setmenu(4, "File", "Position", "Zoom", "Scannen");
        setmenu(4, "Load ...", "Rechts", "Zoom in", "Werte setzen ...", merken, merken, merken, merken);
        setmenu(4, "Save ...", "Unten", "Zoom out", "Lernen ...", merken, merken, merken, merken);
        setmenu(4, "Exit", "Links", "Zoomfaktor ...", "Werte anzeigen", merken, merken, merken, merken);
        setmenu(4, nullptr, "Oben", "Totale", "Zeichen Scannen", nullptr, merken, merken, merken);
        setmenu(4, nullptr, "Position ...", "Zoom_28x28", "Lerndaten scannen", nullptr, merken, merken, merken);
        setmenu(4, nullptr, "Lernposition ...", "Refresh", "Wort scannen", nullptr, merken, merken, nullptr);
        setmenu(4, nullptr, nullptr, nullptr, "Abschnitt scannen", nullptr, nullptr, nullptr, merken);
        menu_anordnen(feste_breite);
    }
    // window y of the middle of row r of a pull-down
    static int zeilen_y(int r) { return menu.klappy + 1 + (r - 1) * zeilenabstand + zeilenabstand / 2; }
    static int spalten_x(int c) { return menu.spaltenx[c] + 3; }
};

TEST_F(Menue, AnwendungsmenueZeigtSpaltenBisZurErstenLuecke)
{
    anwendungsmenue();
    EXPECT_EQ(menu.spalten, 4);
    EXPECT_EQ(menu.zeilen, 8);
    EXPECT_EQ(menu.eintraege, (std::vector<int>{4, 7, 7, 8}));
    ASSERT_TRUE(menu.leistentext);
    EXPECT_EQ(*menu.leistentext, " File  Position  Zoom  Scannen ");
    EXPECT_EQ(menu.spaltenx[0], pixprobuchst_x / 2);
    EXPECT_EQ(menu.spaltenx[1], 6 * 6 + 3); // " File " and half a character
    ASSERT_TRUE(menu.texte[3 * 4 + 0]);
    EXPECT_EQ(*menu.texte[3 * 4 + 0], " Exit ");
    // row 1 starts one row pitch below the top, less a quarter character
    EXPECT_EQ(menu.texty[1 * 4 + 2], 1 + 12 - 2);
    EXPECT_EQ(menu.texty[2 * 4 + 2], 1 + 24 - 2);
}

TEST_F(Menue, KurzeZeilenUndEintraegeUnterLuecken)
{
    setmenu(2, "A", "B");
    setmenu(2, "a1", "b1", merken, merken);
    setmenu(2, nullptr, "b2", nullptr, merken);
    setmenu(1, "a3", merken); // column 1 of this row stays empty
    setmenu(2, "a4", "b4", merken, merken);
    menu_anordnen(feste_breite);
    EXPECT_EQ(menu.eintraege[0], 2); // a3 and a4 lie below the gap
    EXPECT_EQ(menu.eintraege[1], 3);
    EXPECT_EQ(menu_funkfeld[3 * 2 + 1], nullptr);
    EXPECT_EQ(menu_textfeld[3 * 2 + 1], nullptr);
}

TEST_F(Menue, KapazitaetLehntGanzeZeileAb)
{
    setmenu(3, "a", "b", "c");
    while (menu_i + 3 <= MENU_PLAETZE)
        setmenu(3, "x", "y", "z", merken, merken, merken);
    ASSERT_EQ(menu_i, 498);
    testing::internal::CaptureStdout();
    setmenu(2, "p", "q", merken, merken); // 2 cells would fit, the row takes 3
    setsubmenu(1, "s", merken);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "maximale Menu-Anzahl ueberschritten\nmaximale Menu-Anzahl ueberschritten\n");
    EXPECT_EQ(menu_i, 498);
}

TEST_F(Menue, SonderaufrufeVonSetmenu)
{
    testing::internal::CaptureStdout();
    setmenu(0);
    setmenu(-3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "XMENU: menu_debug=0\nXMENU: menu_debug=3\n");
    EXPECT_EQ(menu_debug, 3);
    menu_debug = 0;

    setmenu(-1);
    menu_anordnen(feste_breite);
    EXPECT_EQ(*menu.leistentext, " File ");
    ASSERT_EQ(menu.eintraege[0], 2);
    EXPECT_EQ(*menu.texte[1], " Exit ");
    automenu_exitflag = 0;
    menu_klappen(2, 2);
    EXPECT_EQ(menu_waehlen(spalten_x(0), zeilen_y(1)), 1);
    EXPECT_EQ(automenu_exitflag, 1);
    automenu_exitflag = 0;
}

TEST_F(Menue, UntermenueIdsUndHandler)
{
    setmenu(4, "A", "B", "C", "D");
    setmenu(4, "a1", "b1", "c1", "d1", merken, merken, merken, merken);
    setmenu(4, "a2", "b2", "c2", "d2", merken, merken, merken, merken);
    setsubmenu(4, "u0", "v0", nullptr, nullptr, anderer, merken, nullptr, nullptr);
    setsubmenu(4, "u1", "v1", nullptr, nullptr, anderer, anderer, nullptr, nullptr);
    setsubmenu(2, "u2", "v2", anderer, merken);
    setsubmenu(2, "u3", "v3", merken, anderer);
    setmenu(4, "a3", "b3", "c3", "d3", merken, merken, merken, merken);
    menu_anordnen(feste_breite);

    // the submenus belong to row 2; row 3 follows them
    const int s = 2 * 4 + 1; // entry b2, logical index 9
    ASSERT_TRUE(menu.sub[s]);
    EXPECT_EQ(menu.sub[s]->ntext, 4);
    EXPECT_FALSE(menu.sub[2 * 4 + 2]);
    EXPECT_EQ(*menu.texte[3 * 4 + 1], " b3 ");
    EXPECT_EQ(menu.sub[s]->funk[3], anderer);
    EXPECT_EQ(menu.sub[2 * 4 + 0]->funk[0], anderer);

    long ids[8] = {};
    getmenuids(~static_cast<long>(s), ids, 0);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[3], 10 + 3 * 65536);
    EXPECT_EQ(ids[4], 0);
    long ids2[8] = {};
    getmenuids(10 + 2 * 65536, ids2, 2); // an id of the submenu names it too
    EXPECT_EQ(ids2[1], 10 + 65536);
    EXPECT_EQ(ids2[2], 0);

    // marking b2 opens its submenu; a release on its fourth entry chooses it
    menu_klappen(spalten_x(1), 2);
    menu_markieren(spalten_x(1), zeilen_y(2));
    EXPECT_EQ(menu.suboffen, s);
    const _xsubmenu &su = *menu.sub[s];
    EXPECT_EQ(menu_waehlen(su.fensterx + 4, su.fenstery + su.texty[3]), 1);
    EXPECT_EQ(aufrufe, (std::vector<long>{1000000 + 10 + 3 * 65536}));
    EXPECT_EQ(menu.offen, -1);
    EXPECT_EQ(menu.suboffen, -1);
}

TEST_F(Menue, UntermenueBleibtAmElterneintragOffen)
{
    setmenu(1, "A");
    setmenu(1, "a1", merken);
    setsubmenu(1, "u0", merken);
    setsubmenu(1, "u1", merken);
    setmenu(1, "a2", merken);
    menu_anordnen(feste_breite);
    menu_klappen(3, 2);
    menu_markieren(3, zeilen_y(1));
    ASSERT_EQ(menu.suboffen, 1);
    const _xsubmenu &su = *menu.sub[1];
    EXPECT_EQ(subreihe_ermitteln(1, su.fensterx - 2, su.fenstery + 2), -1);
    menu_markieren(su.fensterx - 2, su.fenstery + 2); // left of it at its top row
    EXPECT_EQ(menu.suboffen, 1);
    menu_markieren(3, zeilen_y(2)); // down onto the next entry
    EXPECT_EQ(menu.suboffen, -1);
    EXPECT_EQ(menu.offen, 0);
}

TEST_F(Menue, FremdeIdsWerdenAbgewiesen)
{
    anwendungsmenue();
    struct Fall {
        long id;
        bool gueltig;
    };
    const Fall faelle[] = {
        {~static_cast<long>(1 * 4 + 1), true}, // "Rechts"
        {~static_cast<long>(menu.plaetze), false},
        {~static_cast<long>(100000), false},
        {~static_cast<long>(2), false},        // a caption
        {1 * 4 + 1 + 1, false},                // positive id, entry without submenu
        {5 + 40 * 65536, false},
    };
    for (const Fall &f : faelle) {
        testing::internal::CaptureStdout();
        int r = changemenu(f.id, "neu");
        std::string aus = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, f.gueltig ? 1 : 0) << f.id;
        EXPECT_EQ(aus.empty(), f.gueltig) << f.id;
    }
    EXPECT_EQ(*menu.texte[1 * 4 + 1], " neu ");

    testing::internal::CaptureStdout();
    changemenu(0, "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERR-XMENU: changemenu() needs a menu-id-number\n           idnr=0 neuertext='x'\n");

    long ids[4] = {7, 7, 7, 7};
    testing::internal::CaptureStdout();
    getmenuids(~static_cast<long>(1 * 4 + 1), ids, 0);
    getmenuids(~static_cast<long>(100000), ids, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERR-XMENU: getmenuids(id=-6...)\n     Hint: nur id von Untermenu verwenden\n"
              "ERR-XMENU: getmenuids(id=-100001...)\n     Hint: nur id von Untermenu verwenden\n");
    EXPECT_EQ(ids[0], 7);

    std::vector<long> alle(menu.plaetze, 0);
    getmenuids(0, alle.data(), 2);
    EXPECT_EQ(alle[2 * 4 + 1], -10); // row 2, column 1
    EXPECT_EQ(alle[3 * 4 + 0], ~12L);
    EXPECT_EQ(alle[4 * 4 + 0], 0);   // below the last "File" entry
    EXPECT_EQ(alle[1 * 4 + 2], 0);   // column 2 not asked for
}

TEST_F(Menue, MenuSwitchSchaltetSymbole)
{
    char t0[] = "%Oeins", t1[] = "%odrei", t2[] = "%Ozwei", t3[] = "ohne";
    char *texte[] = {t0, t1, t2, t3};
    setmenu(1, "A");
    setmenu(1, "a", merken);
    setsubmenu(1, t0, merken);
    setsubmenu(1, t1, merken);
    setsubmenu(1, t2, merken);
    setsubmenu(1, t3, merken);
    setmenu(1, "b", merken);
    menu_anordnen(feste_breite);
    long ids[4] = {};
    EXPECT_EQ(menu_switch(~1L, ids, 1, 4, texte, 0, 0), 1);
    EXPECT_STREQ(t0, "%oeins");
    EXPECT_STREQ(t1, "%Odrei");
    EXPECT_STREQ(t2, "%ozwei");
    EXPECT_EQ(*menu.sub[1]->texte[1], " %Odrei ");
    long leer[4] = {};
    testing::internal::CaptureStdout();
    EXPECT_EQ(menu_switch(~2L, leer, 1, 4, texte, 0, 0), -1); // "A" has no submenu
    testing::internal::GetCapturedStdout();
}

TEST_F(Menue, ZeilenUndSpaltenUnterDemZeiger)
{
    anwendungsmenue();
    const int c = 1, x = menu.spaltenx[c] + 2;
    struct Fall {
        int x, dy, zeile;
    };
    const Fall faelle[] = {
        {x, 2, 0}, {x, 3, 1}, {x, 13, 1}, {x, 14, 2},        // band edges below the top
        {x, 1 + 6 * 12, 6}, {x, 2 + 6 * 12, 0},              // below the last entry
        {menu.spaltenx[c] - 1, 20, 0},                        // left of the pull-down
        {menu.spaltenx[c] + menu.klappbreite[c] + 1, 20, 0},  // right of it
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(reihe_ermitteln(c, f.x, menu.klappy + f.dy), f.zeile) << f.x << "," << f.dy;

    menu_klappen(5000, 3);
    EXPECT_EQ(menu.offen, 3); // right of the last caption: last column
    menu_klappen(0, 3);
    EXPECT_EQ(menu.offen, 0);
    menu_klappen(-1, -1);
    EXPECT_EQ(menu.offen, -1);
}

TEST_F(Menue, WahlBeimLoslassen)
{
    anwendungsmenue();
    menu_klappen(spalten_x(2), 3);
    // less than a quarter character below the top of the pull-down: nothing
    EXPECT_EQ(menu_waehlen(spalten_x(2), menu.klappy + 2), 0);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(menu.offen, -1);
    // the third entry of "Zoom"
    menu_klappen(spalten_x(2), 3);
    klappr.aktiv = 1;
    EXPECT_EQ(menu_waehlen(spalten_x(2), zeilen_y(3)), 1);
    EXPECT_EQ(aufrufe, (std::vector<long>{~(3L * 4 + 2)}));
    EXPECT_EQ(klappr.aktiv, 0);
    // an entry without handler closes without a call
    menu_klappen(spalten_x(3), 3);
    EXPECT_EQ(menu_waehlen(spalten_x(3), zeilen_y(6)), 0);
    EXPECT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(menu.offen, -1);
}

TEST_F(Menue, Tastaturnavigation)
{
    anwendungsmenue();
    const unsigned long RETURN = 0xff0d, HOCH = 0xff52, RUNTER = 0xff54, RECHTS = 0xff53, LINKS = 0xff51;
    EXPECT_EQ(klappr.key(RUNTER), 1); // nothing open: the key only ends navigation
    EXPECT_EQ(klappr.aktiv, 0);

    klappr.einaus();
    ASSERT_EQ(klappr.aktiv, 1);
    EXPECT_EQ(menu.offen, 0);
    EXPECT_EQ(klappr.key('a'), 0);
    EXPECT_EQ(klappr.key(LINKS), 1); // first column: nothing
    EXPECT_EQ(menu.offen, 0);
    for (int i = 0; i < 5; ++i)
        klappr.key(RUNTER);           // stops on "Exit", the last entry of "File"
    EXPECT_EQ(reihe_ermitteln(0, klappr.x, klappr.y), 3);
    klappr.key(RECHTS);               // same height in "Position": "Links"
    EXPECT_EQ(menu.offen, 1);
    EXPECT_EQ(reihe_ermitteln(1, klappr.x, klappr.y), 3);
    for (int i = 0; i < 5; ++i)
        klappr.key(HOCH);             // back into the bar
    EXPECT_LT(klappr.y, zeilenabstand);
    klappr.key(RUNTER);
    klappr.key(RUNTER);
    EXPECT_EQ(klappr.key(RETURN), 1);
    EXPECT_EQ(aufrufe, (std::vector<long>{~(2L * 4 + 1)})); // "Unten"
    EXPECT_EQ(klappr.aktiv, 0);
    EXPECT_EQ(menu.offen, -1);

    klappr.einaus();
    for (int i = 0; i < 5; ++i)
        klappr.key(RECHTS);           // stops in the last column
    EXPECT_EQ(menu.offen, 3);
    klappr.einaus();                  // off again: all closed
    EXPECT_EQ(menu.offen, -1);
    EXPECT_EQ(klappr.x, -1);
}

TEST_F(Menue, NachMenuClearWirdNichtsMehrBenutzt)
{
    anwendungsmenue();
    klappr.einaus();
    klappr.key(0xff54);
    menu_klappen(spalten_x(1), 3);
    menu_clear();
    EXPECT_EQ(menu.offen, -1);
    EXPECT_EQ(menu.suboffen, -1);
    EXPECT_EQ(klappr.aktiv, 0);
    EXPECT_FALSE(ist_menufenster(0));
    // nothing of the freed menu is touched: all of these only report or close
    EXPECT_EQ(klappr.key(0xff53), 1);
    menu_klappen(10, 3);
    menu_markieren(10, 40);
    EXPECT_EQ(menu_waehlen(10, 40), 0);
    EXPECT_EQ(reihe_ermitteln(0, 10, 40), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(changemenu(~5L, "x"), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(aufrufe.empty());
    // the declaration stays: the menu can be laid out again
    menu_anordnen(feste_breite);
    EXPECT_EQ(menu.eintraege, (std::vector<int>{4, 7, 7, 8}));
}

TEST_F(Menue, Kurztasten)
{
    setmenu(2, "A", "B");
    setmenu(2, "%Al Links", "%A", merken, anderer);
    setmenu(2, "%AL oben", "%Ax", merken, merken);
    // the later "L" comes first; "%A" without a key registers nothing
    ASSERT_TRUE(amigatast.kopf);
    EXPECT_EQ(amigatast.kopf->taste, 'X');
    EXPECT_EQ(amigatast.kopf->next->taste, 'L');
    EXPECT_EQ(amigatast.kopf->next->arg, ~4L);
    EXPECT_EQ(amigatast.kopf->next->next->taste, 'L');
    EXPECT_EQ(amigatast.kopf->next->next->next, nullptr);

    struct Fall {
        std::vector<unsigned long> tasten;
        std::vector<int> benutzt;
        std::vector<long> aufrufe;
    };
    const unsigned long ESC = 0xff1b;
    const Fall faelle[] = {
        {{ESC, 'l'}, {1, 1}, {~4L}},
        {{ESC, 'x'}, {1, 1}, {~5L}},
        {{ESC, ESC, 'l'}, {1, 0, 0}, {}},        // the second Escape is a key of its own
        {{ESC, 0xff51, 'l'}, {1, 1, 0}, {}},      // a key above 255 disarms without a call
        {{ESC, 0x100004cUL, 'l'}, {1, 1, 0}, {}},
        {{'l'}, {0}, {}},
    };
    for (const Fall &f : faelle) {
        aufrufe.clear();
        amigatast.aktiv = 0;
        std::vector<int> benutzt;
        for (unsigned long t : f.tasten)
            benutzt.push_back(amigatast.doit(t));
        EXPECT_EQ(benutzt, f.benutzt);
        EXPECT_EQ(aufrufe, f.aufrufe);
    }
    EXPECT_EQ(Amigatast::geta("%Aq"), 'Q');
    EXPECT_EQ(Amigatast::geta("%A"), 0);
    EXPECT_EQ(Amigatast::geta("Aq"), 0);
}

} // namespace
