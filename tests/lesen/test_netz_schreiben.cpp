// glyfant-lesen --netz-schreiben from the outside, started by argument
// vector: the network first learned from a learn file and written reads
// pages exactly as -l reads them, the file replaced whole and no temporary
// file left; a target that cannot be written gives status 1 and a message
// naming it; --training and --netz-schreiben refused where they make no sense.
// Two networks read in one process as in two.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "befehl.h"
#include "bild.h"
#include "netz.h"
#include "parameter.h"
#include "seite_lesen.h"
#include "seitenleser.h"

namespace fs = std::filesystem;

namespace {

std::string inhalt(const fs::path &datei)
{
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

// The files of a test set page copied into a folder of its own, the
// program run there.
class NetzSchreiben : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner = fs::temp_directory_path() / ("glyfant-netz-schreiben-" + std::to_string(getpid()));
        ordner_entfernen(ordner);
        fs::create_directories(ordner);
        const fs::path satz = fs::path(std::getenv("GLYFANT_QUELLE")) / "tests/daten/testsatz";
        for (const char *datei : {"dejavu-sans-10-lern.txt", "dejavu-sans-10-lern.png", "dejavu-sans-10-text.png",
                                  "dejavu-sans-10-text.wahr"})
            fs::copy_file(satz / datei, ordner / datei);
    }
    void TearDown() override { ordner_entfernen(ordner); }

    // glyfant-lesen with args in the test's folder.
    Ausgang lesen(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv{std::string(std::getenv("GLYFANT_BAU")) + "/glyfant-lesen"};
        argv.insert(argv.end(), args.begin(), args.end());
        return befehl_im_ordner(argv, ordner);
    }

    // Names in the folder beginning with stamm other than stamm itself: a
    // temporary file left behind.
    std::vector<std::string> reste(const std::string &stamm)
    {
        std::vector<std::string> r;
        for (const auto &e : fs::directory_iterator(ordner)) {
            const std::string n = e.path().filename().string();
            if (n != stamm && n.rfind(stamm, 0) == 0)
                r.push_back(n);
        }
        return r;
    }

    fs::path ordner;
    const std::string lern = "dejavu-sans-10-lern.txt";
};

TEST_F(NetzSchreiben, GeschriebenesNetzLiestWieDieLerndatei)
{
    // with no page the network is only written: nothing on either stream
    const Ausgang schreiben = lesen({"-l", lern, "--netz-schreiben", "netz.dat"});
    ASSERT_EQ(schreiben.status, 0) << schreiben.fehler;
    EXPECT_EQ(schreiben.aus, "");
    EXPECT_EQ(schreiben.fehler, "");
    ASSERT_TRUE(fs::is_regular_file(ordner / "netz.dat"));
    EXPECT_TRUE(reste("netz.dat").empty());

    // The text page in the learn page's face and size. (The grid of the
    // learn page itself is no fair comparison: after -l the page reader
    // also takes the samples' sizes from the learn list, which a network
    // file does not hold.)
    const Ausgang mit_lerndatei = lesen({"-l", lern, "dejavu-sans-10-text.png"});
    const Ausgang mit_netz = lesen({"-n", "netz.dat", "dejavu-sans-10-text.png"});
    ASSERT_EQ(mit_lerndatei.status, 0) << mit_lerndatei.fehler;
    ASSERT_EQ(mit_netz.status, 0) << mit_netz.fehler;
    EXPECT_EQ(mit_netz.aus, mit_lerndatei.aus);
    // read exactly: the two are not two networks failing alike
    EXPECT_EQ(mit_netz.aus, inhalt(ordner / "dejavu-sans-10-text.wahr"));
}

TEST_F(NetzSchreiben, MitSeitenGelesenUndGeschriebenEineDateiErsetzt)
{
    // an old file under the name is replaced whole; the pages are read as well
    { std::ofstream alt(ordner / "netz.dat"); alt << "altes Netz\n"; }
    const Ausgang l = lesen({"-l", lern, "--training", "2", "--netz-schreiben", "netz.dat", "dejavu-sans-10-text.png"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.aus, inhalt(ordner / "dejavu-sans-10-text.wahr"));
    EXPECT_EQ(inhalt(ordner / "netz.dat").rfind("3 785 785 128", 0), 0u);
    EXPECT_TRUE(reste("netz.dat").empty());
    EXPECT_EQ(lesen({"-n", "netz.dat", "dejavu-sans-10-text.png"}).aus, l.aus);

    // a loaded network written again is the same file
    const Ausgang kopie = lesen({"-n", "netz.dat", "--netz-schreiben", "kopie.dat"});
    ASSERT_EQ(kopie.status, 0) << kopie.fehler;
    EXPECT_EQ(inhalt(ordner / "kopie.dat"), inhalt(ordner / "netz.dat"));
}

TEST_F(NetzSchreiben, ZielNichtSchreibbarStatus1MitDateiname)
{
    fs::create_directory(ordner / "ordner.dat");
    struct Fall {
        const char *name, *ziel;
    };
    const Fall faelle[] = {
        {"Ordner fehlt", "fehlt/netz.dat"},
        {"Ziel ist ein Ordner", "ordner.dat"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const Ausgang l = lesen({"-l", lern, "--netz-schreiben", f.ziel, "dejavu-sans-10-text.png"});
        EXPECT_EQ(l.status, 1);
        EXPECT_NE(l.fehler.find(std::string("Netz \"") + f.ziel + "\" nicht geschrieben"), std::string::npos)
            << l.fehler;
        // the pages are not read when the network could not be kept
        EXPECT_EQ(l.aus, "");
    }
    EXPECT_TRUE(fs::is_empty(ordner / "ordner.dat"));
    EXPECT_TRUE(reste("ordner.dat").empty());
}

TEST_F(NetzSchreiben, FalscherAufrufStatus2)
{
    struct Fall {
        const char *name;
        std::vector<std::string> args;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"--training ohne -l", {"--training", "5", "dejavu-sans-10-text.png"}, "--training nur mit -l"},
        {"--training negativ", {"-l", "x.txt", "--training=-1", "--netz-schreiben", "n.dat"}, "falscher Wert"},
        {"--training keine Zahl", {"-l", "x.txt", "--training", "viel", "--netz-schreiben", "n.dat"}, "falscher Wert"},
        {"--netz-schreiben leer", {"-l", lern, "--netz-schreiben="}, "leerer Name"},
        {"--netz-schreiben ohne Wert", {"-l", lern, "--netz-schreiben"}, "Wert fehlt: --netz-schreiben"},
        {"ohne Seite und ohne Ziel", {"-l", lern, "--training", "1"}, "keine Seite angegeben"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const Ausgang l = lesen(f.args);
        EXPECT_EQ(l.status, 2);
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
    }
    EXPECT_FALSE(fs::exists(ordner / "n.dat"));
}

// Two networks held side by side in one process read a page each as the
// program reads it with that network alone, in either order: nothing of
// one network's reading stays behind for the other.
TEST_F(NetzSchreiben, ZweiNetzeInEinemProzessWieInZweien)
{
    ASSERT_EQ(lesen({"-l", "dejavu-sans-10-lern.txt", "--netz-schreiben", "gelernt.dat"}).status, 0);
    fs::copy_file(fs::path(std::getenv("GLYFANT_QUELLE")) / "beispiele/NeuronalesNetzSpektr.dat", ordner / "beispiel.dat");
    const std::string seite = (ordner / "dejavu-sans-10-text.png").string();
    std::string erwartet[2];
    const char *dateien[2] = {"beispiel.dat", "gelernt.dat"};
    for (int i = 0; i < 2; ++i) {
        const Ausgang l = lesen({"-n", dateien[i], "dejavu-sans-10-text.png"});
        ASSERT_EQ(l.status, 0) << l.fehler;
        erwartet[i] = l.aus;
    }
    ASSERT_NE(erwartet[0], erwartet[1]); // two networks that read differently

    Netz netze[2];
    nnw_ohne_w1 = true;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(nnw_einlesen(netze[i], (ordner / dateien[i]).c_str()), 1);
    zusaflag = 1; // printed text, as the programs start
    EXPECT_EQ(bild_einlesen(seite.c_str()), 1);
    testing::internal::GetCapturedStdout();
    for (const auto &folge : {std::vector<int>{0, 1, 0}, std::vector<int>{1, 0, 1}})
        for (int i : folge) {
            seite_zuruecksetzen(netze[i]);
            EXPECT_EQ(seitenleser_seite(netze[i]) + "\n", erwartet[i]) << dateien[i];
        }
}

} // namespace
