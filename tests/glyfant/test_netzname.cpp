// The name the window gives a network: the face from schriften.liste for a
// file of the collection (however its path is spelt), else the bare file
// name; and the start of "Schrift laden ..." in the collection's folder.
#include "netzname.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A collection of two (empty) networks and a stranger beside it.
class Netzname : public ::testing::Test {
protected:
    fs::path wurzel, ordner, anderswo;
    Schriftsammlung s;

    void SetUp() override
    {
        std::string muster = (fs::temp_directory_path() / "netzname_XXXXXX").string();
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        wurzel = muster;
        ordner = wurzel / "schriften";
        anderswo = wurzel / "anderswo";
        fs::create_directories(ordner);
        fs::create_directories(anderswo);
        std::ofstream(ordner / "schriften.liste") << "; Kommentar\n"
                                                     "bee-sans-bold.dat.gz 8-14 Bee Sans Bold\n"
                                                     "cee.dat.gz 8-14 Cee Serif\n";
        for (const fs::path &p : {ordner / "bee-sans-bold.dat.gz", ordner / "cee.dat.gz", ordner / "eigen.dat",
                                  anderswo / "bee-sans-bold.dat.gz"})
            std::ofstream(p) << "x";
        fs::create_symlink(ordner / "cee.dat.gz", anderswo / "verweis.dat.gz");
        s.ordner = ordner.string();
        std::string grund;
        ASSERT_TRUE(sammlung_lesen(s, grund)) << grund;
    }
    void TearDown() override { fs::remove_all(wurzel); }
};

TEST_F(Netzname, GesichtDerSammlungSonstDateiname)
{
    const std::string o = ordner.string(), a = anderswo.string();
    struct Fall {
        std::string datei, name;
    } faelle[] = {
        {o + "/bee-sans-bold.dat.gz", "Bee Sans Bold"},
        {o + "/./cee.dat.gz", "Cee Serif"},                   // another spelling of the folder
        {a + "/../schriften/cee.dat.gz", "Cee Serif"},
        {a + "/verweis.dat.gz", "Cee Serif"},                 // a link to a network of the collection
        {a + "/bee-sans-bold.dat.gz", "bee-sans-bold.dat.gz"}, // same name, another file
        {o + "/eigen.dat", "eigen.dat"},                      // in the folder, not in the list
        {"/gibt/es/nicht.dat.gz", "nicht.dat.gz"},
        {"NeuronalesNetzSpektr.dat", "NeuronalesNetzSpektr.dat"},
        {"", ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(netzname(s, f.datei), f.name) << f.datei;
}

TEST_F(Netzname, SchriftLadenBeginntImOrdnerDerSammlung)
{
    const std::string o = ordner.string();
    EXPECT_EQ(schrift_startname(s, anderswo.string() + "/verweis.dat.gz"), o + "/cee.dat.gz");
    EXPECT_EQ(schrift_startname(s, anderswo.string() + "/bee-sans-bold.dat.gz"), o + "/");
    EXPECT_EQ(schrift_startname(s, ""), o + "/");
    EXPECT_EQ(schrift_startname(Schriftsammlung{}, o + "/cee.dat.gz"), "");
}

} // namespace
