// Outside files that are no files to read: a FIFO or a device named as page,
// learn file, CSV or network returns at once with a message (nothing waits
// for a writer or reads without end); an endless CSV line is bounded; the
// sample writer refuses a box its reader would refuse.
#include "befehl.h"
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "ansicht.h"
#include "bild.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "testnetz.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

class FeindlicheDateien : public testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        // a reader that waits for a FIFO's writer fails the test in seconds
        std::signal(SIGALRM, SIG_DFL);
        alarm(20);
        char vorlage[] = "/tmp/glyfant-feindlich-XXXXXX";
        ASSERT_NE(mkdtemp(vorlage), nullptr);
        dir = vorlage;
        lernliste_jmax = 0;
        lernbild_anzahl = 0;
        std::memset(argflag, 0, sizeof argflag);
    }
    void TearDown() override
    {
        alarm(0);
        ordner_entfernen(dir);
    }
    std::string pfad(const std::string &name) const { return dir + "/" + name; }
    std::string fifo(const std::string &name) const
    {
        std::string p = pfad(name);
        EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    std::string datei(const std::string &name, const std::string &inhalt) const
    {
        std::string p = pfad(name);
        std::ofstream(p, std::ios::binary) << inhalt;
        return p;
    }
    int lernen(const std::string &name)
    {
        std::snprintf(lerndatei, sizeof lerndatei, "%s", name.c_str());
        return lerndatei_einlesen();
    }
};

std::string keine_datei(const std::string &name) { return "\"" + name + "\" ist keine regulaere Datei, nicht gelesen\n"; }

TEST_F(FeindlicheDateien, FifoUndGeraetAlsSeite)
{
    const std::string namen[] = {fifo("fifo.ppm"), fifo("fifo.png"), "/dev/zero", "/dev/null"};
    for (const std::string &n : namen) {
        bild.anlegen(1, 1);
        bild.putpixel(0, 0, 77);
        CaptureStdout();
        bild_einlesen(n.c_str());
        EXPECT_EQ(GetCapturedStdout(), keine_datei(n)) << n;
        EXPECT_EQ(bild.breite, 1);
        EXPECT_EQ(bild.getpixel(0, 0), 77);
    }
}

TEST_F(FeindlicheDateien, FifoAlsLerndateiCsvUndNetz)
{
    const std::string lern = fifo("lern.txt"), csv = fifo("daten.csv"), netz_fifo = fifo("netz.dat");
    CaptureStdout();
    EXPECT_EQ(lernen(lern), 0);
    EXPECT_EQ(GetCapturedStdout(), keine_datei(lern));

    CaptureStdout();
    EXPECT_EQ(csv_einlesen(csv.c_str()), 0);
    EXPECT_EQ(GetCapturedStdout(), "csv_einlesen()\n" + keine_datei(csv));

    CaptureStdout();
    EXPECT_EQ(nnw_einlesen(netz, netz_fifo.c_str()), 0);
    EXPECT_EQ(GetCapturedStdout(), keine_datei(netz_fifo));

    // a learn file naming a FIFO page, or /dev/zero (through a link) as CSV,
    // reads on past them (the samples of a page not loaded are left out)
    fifo("seite.png");
    symlink("/dev/zero", pfad("zero.csv").c_str());
    std::string l = datei("l.txt", pfad("seite.png") + "\n1 2 'a'\n");
    std::string l2 = datei("l2.txt", pfad("zero.csv") + "\n3 4 'b'\n");
    CaptureStdout();
    int r1 = lernen(l), r2 = lernen(l2);
    std::string aus = GetCapturedStdout();
    EXPECT_EQ(r1, 0) << aus;
    EXPECT_EQ(r2, 1) << aus;
    EXPECT_NE(aus.find(keine_datei(pfad("seite.png"))), std::string::npos) << aus;
    EXPECT_NE(aus.find(keine_datei(pfad("zero.csv"))), std::string::npos) << aus;
    EXPECT_EQ(lernbild_anzahl, 0);
}

TEST_F(FeindlicheDateien, EndloseCsvZeileIstBegrenzt)
{
    // a row far longer than any sample row (4 MB without a line end) is
    // skipped; the good row after it is read
    std::string zeile = "3";
    for (int i = 0; i < 784; ++i)
        zeile += ",0";
    std::string p = datei("lang.csv", std::string(4 << 20, '1') + "\n" + zeile + "\n" + std::string(1 << 20, '7'));
    CaptureStdout();
    EXPECT_EQ(csv_einlesen(p.c_str()), 1);
    std::string aus = GetCapturedStdout();
    EXPECT_NE(aus.find("Zeile 1 in " + p + " laenger als 65536 Zeichen, uebersprungen\n"), std::string::npos) << aus;
    EXPECT_NE(aus.find("Zeile 3 in " + p + " laenger als 65536 Zeichen, uebersprungen\n"), std::string::npos) << aus;
    EXPECT_NE(aus.find("1 Beispiele von"), std::string::npos) << aus;
    EXPECT_EQ(lernliste[0].soll, '3');
}

// Writer and reader agree: a box the reader would stop at is never written.
TEST_F(FeindlicheDateien, LernpositionNurWasDerLeserNimmt)
{
    const std::string p = pfad("neu.txt");
    struct Fall {
        int x, y, nx, ny;
        bool geschrieben;
    } faelle[] = {
        {30, 630, 5000, 5000, false}, // a 5000 x 5000 view
        {30, 630, 4097, 28, false},   {30, 630, 28, 1, false},
        {65536, 0, 28, 28, false},    {0, 65536, 28, 28, false},
        {65535, 65535, 4096, 4096, true}, {30, 630, 2, 2, true},
    };
    int geschrieben = 0;
    for (const Fall &f : faelle) {
        CaptureStdout();
        EXPECT_EQ(lernzeile_anhaengen(p.c_str(), 'x', Kasten{f.x, f.y, f.x + f.nx, f.y + f.ny}), f.geschrieben ? 1 : 0)
            << f.x << " " << f.nx;
        std::string aus = GetCapturedStdout();
        EXPECT_EQ(aus.find("Lernposition nicht geschrieben") != std::string::npos, !f.geschrieben) << aus;
        geschrieben += f.geschrieben;
    }
    // every written line reads back
    CaptureStdout();
    EXPECT_EQ(lernen(p), geschrieben);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(lernliste[0].x, 65535);
    EXPECT_EQ(lernliste[1].ny, 2);

    // a FIFO as output is refused at once (opening it would wait for a reader)
    const std::string f = fifo("neu_fifo.txt");
    CaptureStdout();
    EXPECT_EQ(lernzeile_anhaengen(f.c_str(), 'x', Kasten{0, 0, 28, 28}), 0);
    EXPECT_EQ(GetCapturedStdout(), "\"" + f + "\" ist keine regulaere Datei, nicht geschrieben\n");
}

} // namespace
