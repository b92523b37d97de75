// glyfant-lesen with the typeface collection and no network named: pages of
// two collection faces read at 99 % or better, each with its own face (the
// -v line names the choice); --schriften lists the collection and where it
// lies ($GLYFANT_SCHRIFTEN overrides), --schrift takes one face by name
// and refuses an unknown one, and a broken .dat.gz is refused with its reason
// (one of the collection when a page needs it); lines whose letters touch
// or reach over each other (italic ti, fi, ff; a tight "(b") read as
// written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "befehl.h"
#include "testsatz.h"

namespace fs = std::filesystem;

namespace {

class Schriftwahl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner = fs::temp_directory_path() / ("glyfant-schriftwahl-" + std::to_string(getpid()));
        ordner_entfernen(ordner);
        fs::create_directories(ordner);
        unsetenv("GLYFANT_SCHRIFTEN");
    }
    void TearDown() override
    {
        unsetenv("GLYFANT_SCHRIFTEN");
        ordner_entfernen(ordner);
    }

    // glyfant-lesen args in the test's folder (no default network there).
    Ausgang lesen(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv{std::string(std::getenv("GLYFANT_BAU")) + "/glyfant-lesen"};
        argv.insert(argv.end(), args.begin(), args.end());
        return befehl_im_ordner(argv, ordner);
    }

    fs::path ordner;
};

TEST_F(Schriftwahl, SeiteEinerSammlungsschriftOhneOptionen)
{
    const std::string verz = testsatz::verzeichnis();
    const struct {
        const char *seite, *wahrheit, *schrift;
    } faelle[] = {
        {"dejavu-sans-12-text.png", "dejavu-sans-12-text.wahr", "DejaVu Sans"},
        {"liberation-serif-10-text.png", "liberation-serif-10-text.wahr", "Liberation Serif"},
        {"nimbus-mono-12-text.png", "nimbus-mono-12-text.wahr", "Nimbus Mono PS"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.seite);
        if (!fs::exists(verz + "/" + f.seite))
            continue;
        const Ausgang l = lesen({"-v", verz + "/" + f.seite});
        EXPECT_EQ(l.status, 0) << l.fehler;
        EXPECT_NE(l.fehler.find(std::string("Schriftwahl: ") + f.schrift + " "), std::string::npos) << l.fehler;
        EXPECT_GE(testsatz::genauigkeit(l.aus, testsatz::datei_inhalt(verz + "/" + f.wahrheit)), 0.99) << l.aus;
    }
}

TEST_F(Schriftwahl, SchriftenZeigenUndUmgebungsvariable)
{
    Ausgang l = lesen({"--schriften"});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_NE(l.aus.find("Schriftsammlung: "), std::string::npos) << l.aus;
    EXPECT_NE(l.aus.find("liberation-serif-italic.dat.gz"), std::string::npos) << l.aus;
    EXPECT_NE(l.aus.find("Liberation Serif Italic"), std::string::npos) << l.aus;

    // a collection of one face of one's own, named by $GLYFANT_SCHRIFTEN
    const fs::path eigen = ordner / "eigen";
    fs::create_directories(eigen);
    fs::copy_file(fs::path(std::getenv("GLYFANT_QUELLE")) / "beispiele/schriften/c059.dat.gz", eigen / "meine.dat.gz");
    std::ofstream(eigen / "schriften.liste") << "; eigene\nmeine.dat.gz 10-12 Meine Schrift\n";
    setenv("GLYFANT_SCHRIFTEN", eigen.c_str(), 1);
    l = lesen({"--schriften"});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_NE(l.aus.find("Schriftsammlung: " + eigen.string()), std::string::npos) << l.aus;
    EXPECT_NE(l.aus.find("Meine Schrift"), std::string::npos) << l.aus;
    EXPECT_EQ(l.aus.find("DejaVu"), std::string::npos) << l.aus;

    // a folder without a list: no collection, said with the places looked at
    setenv("GLYFANT_SCHRIFTEN", ordner.c_str(), 1);
    l = lesen({"--schriften"});
    EXPECT_EQ(l.status, 1);
    EXPECT_NE(l.fehler.find("keine Schriftsammlung gefunden (gesucht: " + ordner.string()), std::string::npos) << l.fehler;
}

// Letters that touch or reach over each other, rendered with ImageMagick
// and read as written. In italics a t or l touches the i after it, whose
// dot then stands over one piece: read whole, t and i look like an h
// ("hmes" for "times"); no letter but i and j has two stacked parts, so the
// piece is split. An italic f reaches back under the i before it, so the
// i's dot lies within the f's box: the dot belongs to the stem under it
// ("l((ted" for "lifted" when the dot went to the f). An italic ff is one
// piece whose columns along the slant reach past its ink on both sides:
// the cut between the two f lies in the middle ("eJect" for "effect" when
// only the empty edges were tried), and its second f, the crossbar cut
// off, is no '(' after ink; a '(' touching the b after it stays one.
TEST_F(Schriftwahl, BeruehrendeBuchstaben)
{
    const std::string urw = "/usr/share/fonts/opentype/urw-base35/";
    const struct {
        const char *datei, *schrift, *punkt, *text;
    } faelle[] = {
        {"URWBookman-LightItalic.otf", "URW Bookman Light Italic", "8", "at times he emptied the tin"},
        {"URWBookman-LightItalic.otf", "URW Bookman Light Italic", "8", "they lifted it"},
        {"URWBookman-LightItalic.otf", "URW Bookman Light Italic", "14", "they lifted it"},
        {"NimbusRoman-Italic.otf", "Nimbus Roman Italic", "14", "the effect was off"},
        {"NimbusRoman-Italic.otf", "Nimbus Roman Italic", "12", "the staff office"},
        {"URWBookman-Demi.otf", "URW Bookman Demi", "10", "two boats (both old) lay"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.schrift) + " " + f.punkt + " pt: " + f.text);
        if (!fs::exists(urw + f.datei)) {
            ADD_FAILURE() << urw << f.datei << " fehlt";
            continue;
        }
        const std::string seite = (ordner / "zeile.png").string();
        ASSERT_EQ(befehl_ausfuehren({"convert", "-density", "300", "-font", urw + f.datei, "-pointsize", f.punkt,
                                     std::string("label:") + f.text, "-bordercolor", "white", "-border", "30",
                                     "-depth", "8", "-colorspace", "gray", seite},
                                    true),
                  0);
        const Ausgang l = lesen({"--schrift", f.schrift, seite});
        EXPECT_EQ(l.status, 0) << l.fehler;
        EXPECT_EQ(l.aus, std::string(f.text) + "\n");
    }
}

TEST_F(Schriftwahl, SchriftNachNameOderDatei)
{
    const std::string verz = testsatz::verzeichnis();
    const std::string seite = verz + "/liberation-serif-10-text.png";
    const std::string wahr = testsatz::datei_inhalt(verz + "/liberation-serif-10-text.wahr");
    for (const char *name : {"liberation serif", "LIBERATION SERIF", "liberation-serif.dat.gz", "liberation-serif"}) {
        SCOPED_TRACE(name);
        const Ausgang l = lesen({"--schrift", name, seite});
        EXPECT_EQ(l.status, 0) << l.fehler;
        EXPECT_GE(testsatz::genauigkeit(l.aus, wahr), 0.99) << l.aus;
    }
    const Ausgang l = lesen({"--schrift", "Comic Sans", seite});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_NE(l.fehler.find("Schrift \"Comic Sans\" nicht in der Schriftsammlung"), std::string::npos) << l.fehler;
}

TEST_F(Schriftwahl, KaputtesGepacktesNetz)
{
    const std::string seite = testsatz::verzeichnis() + "/dejavu-sans-10-text.png";
    const fs::path quelle = fs::path(std::getenv("GLYFANT_QUELLE")) / "beispiele/schriften/dejavu-sans.dat.gz";
    std::string gz = testsatz::datei_inhalt(quelle.string());
    std::ofstream(ordner / "kurz.dat.gz", std::ios::binary) << gz.substr(0, gz.size() / 2);
    // among several -n, a broken one stops the program as a single -n does
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"-n", "kurz.dat.gz", seite},
          std::vector<std::string>{"-n", quelle.string(), "-n", "kurz.dat.gz", seite}}) {
        const Ausgang l = lesen(args);
        EXPECT_EQ(l.status, 1);
        EXPECT_EQ(l.aus, "");
        EXPECT_NE(l.fehler.find("Netz \"kurz.dat.gz\" nicht lesbar: Fehler in \"kurz.dat.gz\": gzip-Daten abgeschnitten"),
                  std::string::npos)
            << l.fehler;
    }
}

// The collection's networks are read when a page has characters to choose
// by: a white page needs only the first face, and a broken face stops the
// program at the first page that needs it, naming the file.
TEST_F(Schriftwahl, KaputtesNetzDerSammlungErstBeiZeichen)
{
    const fs::path quelle = fs::path(std::getenv("GLYFANT_QUELLE")) / "beispiele/schriften";
    const fs::path sammlung = ordner / "sammlung";
    fs::create_directories(sammlung);
    fs::copy_file(quelle / "c059.dat.gz", sammlung / "c059.dat.gz");
    const std::string gz = testsatz::datei_inhalt((quelle / "dejavu-sans.dat.gz").string());
    std::ofstream(sammlung / "kurz.dat.gz", std::ios::binary) << gz.substr(0, gz.size() / 2);
    std::ofstream(sammlung / "schriften.liste") << "c059.dat.gz 10-12 C059\nkurz.dat.gz 10-12 Kurz\n";
    std::ofstream(ordner / "weiss.pgm", std::ios::binary) << "P5\n60 40\n255\n" << std::string(60 * 40, '\xff');
    setenv("GLYFANT_SCHRIFTEN", sammlung.c_str(), 1);
    const std::string text = testsatz::verzeichnis() + "/dejavu-sans-10-text.png";
    const struct {
        std::vector<std::string> seiten;
        int status;
    } faelle[] = {
        {{"weiss.pgm"}, 0},
        {{text}, 1},
        {{"weiss.pgm", text}, 1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.seiten.back());
        const Ausgang l = lesen(f.seiten);
        EXPECT_EQ(l.status, f.status) << l.fehler;
        EXPECT_EQ(l.aus, "");
        EXPECT_EQ(l.fehler.find("kurz.dat.gz\" nicht lesbar") != std::string::npos, f.status != 0) << l.fehler;
    }
}

} // namespace
