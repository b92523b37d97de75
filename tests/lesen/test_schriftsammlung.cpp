// The typeface collection beispiele/schriften/ as committed: its list file
// names each network once with a face and the sizes 8-14, every listed
// network is there, unpacks (gzip) and loads in glyfant-lesen, and the
// networks of the faces the test set has pages of read those pages (other
// sentences than the learn pages, rendered by scripts/testsatz.sh) at 99 %
// or better.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "befehl.h"
#include "testsatz.h"

namespace fs = std::filesystem;

namespace {

struct Eintrag {
    std::string datei, groessen, schrift;
};

fs::path sammlung() { return fs::path(std::getenv("GLYFANT_QUELLE")) / "beispiele/schriften"; }

// The lines of the list file: "DATEI GROESSEN SCHRIFT", ';' a comment.
std::vector<Eintrag> liste_lesen(std::string &fehler)
{
    std::vector<Eintrag> liste;
    std::ifstream ein(sammlung() / "schriften.liste");
    if (!ein) {
        fehler = "schriften.liste nicht lesbar";
        return liste;
    }
    std::string zeile;
    for (int nr = 1; std::getline(ein, zeile); ++nr) {
        if (zeile.empty() || zeile[0] == ';')
            continue;
        std::istringstream z(zeile);
        Eintrag e;
        z >> e.datei >> e.groessen >> std::ws;
        std::getline(z, e.schrift);
        if (e.datei.empty() || e.groessen.empty() || e.schrift.empty())
            fehler += "Zeile " + std::to_string(nr) + " unvollstaendig: " + zeile + "\n";
        liste.push_back(e);
    }
    return liste;
}

// A folder of its own with the networks unpacked on demand.
class Schriftsammlung : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner = fs::temp_directory_path() / ("glyfant-schriftsammlung-" + std::to_string(getpid()));
        ordner_entfernen(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { ordner_entfernen(ordner); }

    // DATEI.dat.gz unpacked by gzip into the folder; its path, or "" when
    // gzip failed.
    std::string entpacken(const std::string &datei)
    {
        const fs::path ziel = ordner / fs::path(datei).stem(); // NAME.dat
        posix_spawn_file_actions_t a;
        posix_spawn_file_actions_init(&a);
        posix_spawn_file_actions_addopen(&a, 1, ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int status = befehl_mit({"gzip", "-dc", (sammlung() / datei).string()}, a);
        return status == 0 ? ziel.string() : "";
    }

    // glyfant-lesen -n netz seite: its text, status into status.
    std::string lesen(const std::string &netz, const std::string &seite, int &status)
    {
        const fs::path aus = ordner / "aus.txt";
        posix_spawn_file_actions_t a;
        posix_spawn_file_actions_init(&a);
        posix_spawn_file_actions_addopen(&a, 1, aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&a, 2, "/dev/null", O_WRONLY, 0);
        status = befehl_mit({std::string(std::getenv("GLYFANT_BAU")) + "/glyfant-lesen", "-n", netz, seite}, a);
        return testsatz::datei_inhalt(aus.string());
    }

    fs::path ordner;
};

TEST_F(Schriftsammlung, ListeNenntJedesNetzEinmalUndJedesLaedt)
{
    std::string fehler;
    const std::vector<Eintrag> liste = liste_lesen(fehler);
    ASSERT_EQ(fehler, "");
    ASSERT_FALSE(liste.empty());
    std::set<std::string> dateien, schriften;
    // a small page: three lines
    const std::string seite = testsatz::verzeichnis() + "/dejavu-sans-10-text.png";
    for (const Eintrag &e : liste) {
        SCOPED_TRACE(e.datei);
        EXPECT_TRUE(dateien.insert(e.datei).second) << "zweimal genannt";
        EXPECT_TRUE(schriften.insert(e.schrift).second) << "Schrift zweimal: " << e.schrift;
        EXPECT_EQ(e.groessen, "8-14");
        ASSERT_EQ(fs::path(e.datei).extension(), ".gz");
        const std::string netz = entpacken(e.datei);
        ASSERT_NE(netz, "") << "gzip -dc scheitert";
        int status = -1;
        lesen(netz, seite, status);
        EXPECT_EQ(status, 0) << "Netz nicht lesbar";
        fs::remove(netz);
    }
    // no network in the folder that the list does not name
    for (const auto &d : fs::directory_iterator(sammlung())) {
        if (d.path().extension() == ".gz") {
            EXPECT_TRUE(dateien.count(d.path().filename().string())) << d.path().filename() << " nicht in der Liste";
        }
    }
}

TEST_F(Schriftsammlung, NetzLiestSeitenDesTestsatzesSeinerSchrift)
{
    // the test set's fonts by the collection's file names
    const std::map<std::string, std::string> netz_von = {
        {"dejavu-sans", "dejavu-sans.dat.gz"},         {"dejavu-serif", "dejavu-serif.dat.gz"},
        {"dejavu-mono", "dejavu-sans-mono.dat.gz"},    {"liberation-sans", "liberation-sans.dat.gz"},
        {"liberation-serif", "liberation-serif.dat.gz"}, {"liberation-mono", "liberation-mono.dat.gz"},
        {"c059", "c059.dat.gz"},                       {"nimbus-mono", "nimbus-mono.dat.gz"},
    };
    const std::string verz = testsatz::verzeichnis();
    const std::vector<testsatz::Seite> seiten = testsatz::liste(verz);
    ASSERT_FALSE(seiten.empty());
    std::map<std::string, std::string> entpackt;
    int gelesen = 0;
    for (const testsatz::Seite &s : seiten) {
        const auto n = netz_von.find(s.schrift);
        if (n == netz_von.end())
            continue;
        SCOPED_TRACE(s.name);
        if (!entpackt.count(n->second))
            entpackt[n->second] = entpacken(n->second);
        ASSERT_NE(entpackt[n->second], "");
        int status = -1;
        const std::string text = lesen(entpackt[n->second], verz + "/" + s.textseite, status);
        EXPECT_EQ(status, 0);
        EXPECT_GE(testsatz::genauigkeit(text, testsatz::datei_inhalt(verz + "/" + s.wahrheit)), 0.99) << text;
        ++gelesen;
    }
    EXPECT_EQ(gelesen, 24); // eight fonts at 10, 12 and 14 pt
}

} // namespace
