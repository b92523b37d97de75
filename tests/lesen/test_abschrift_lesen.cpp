// glyfant-lesen learning from a blurred page and its transcript, then reading
// on: a page of P052 rendered at 300 dpi and blurred as a poor scan is
// (Gaussian, 1.5 pixels), learned with --abschrift from the transcript of
// its first three lines, its fourth line read with the learn file (-l).
// Blur parts the top of an e from its bowl and an o into two arcs; the
// pieces are read whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "befehl.h"

namespace fs = std::filesystem;

namespace {

class AbschriftLesen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner = fs::temp_directory_path() / ("glyfant-abschrift-lesen-" + std::to_string(getpid()));
        ordner_entfernen(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { ordner_entfernen(ordner); }

    Ausgang lesen(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv{std::string(std::getenv("GLYFANT_BAU")) + "/glyfant-lesen"};
        argv.insert(argv.end(), args.begin(), args.end());
        return befehl_im_ordner(argv, ordner);
    }

    fs::path ordner;
};

std::vector<std::string> woerter(const std::string &text)
{
    std::istringstream ein(text);
    std::vector<std::string> w;
    for (std::string s; ein >> s;)
        w.push_back(s);
    return w;
}

TEST_F(AbschriftLesen, UnscharfeSeiteGebrocheneBuchstabenGanz)
{
    const std::string schrift = "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf";
    ASSERT_TRUE(fs::exists(schrift)) << schrift << " fehlt";
    const std::vector<std::string> zeilen = {
        "Quiet days in October: the Yale museum opened at 10, closed at 4.30;",
        "Dr. Xavier Kemp (its keeper) wrote to Jane Walsh about the new wing.",
        "Zoe asked: Why does the Egyptian room need eighty more lamps?",
        "Everybody gathered to watch; even old Mrs. Vogel left her warm kitchen.",
    };
    // 10 pt at 300 dpi: an em of 41 pixels, lines 1.2 em apart
    const int em = 41, abstand = 12 * em / 10;
    std::vector<std::string> convert = {"convert", "-density", "300", "-size", std::to_string(60 * em) + "x" +
                                        std::to_string(2 * em + 5 * abstand), "xc:white", "-font", schrift,
                                        "-pointsize", "10", "-fill", "black"};
    for (size_t k = 0; k < zeilen.size(); ++k)
        convert.insert(convert.end(), {"-annotate", "+" + std::to_string(em) + "+" + std::to_string(2 * em + k * abstand),
                                       zeilen[k]});
    const std::string seite = (ordner / "seite.png").string();
    convert.insert(convert.end(), {"-gaussian-blur", "0x1.5", "-colorspace", "Gray", "-depth", "8", seite});
    ASSERT_EQ(befehl_ausfuehren(convert, true), 0);
    {
        std::ofstream ab(ordner / "abschrift.txt");
        for (size_t k = 0; k + 1 < zeilen.size(); ++k)
            ab << zeilen[k] << '\n';
    }

    const Ausgang lernen = lesen({"--abschrift", "abschrift.txt", "--lerndatei-schreiben", "lern.txt", seite});
    ASSERT_EQ(lernen.status, 0) << lernen.fehler;
    // the fourth line: from below the third line's descenders to the foot
    const int oben = 2 * em + 2 * abstand + 4 * em / 10;
    const Ausgang l = lesen({"-l", "lern.txt", "-b",
                             "0," + std::to_string(oben) + "," + std::to_string(60 * em) + "," + std::to_string(2 * em),
                             seite});
    ASSERT_EQ(l.status, 0) << l.fehler;
    const std::vector<std::string> wahr = woerter(zeilen.back()), gelesen = woerter(l.aus);
    ASSERT_EQ(gelesen.size(), wahr.size()) << l.aus;
    // the words whose letters the transcript holds (it has no M, V or f)
    for (size_t i = 0; i < wahr.size(); ++i)
        if (wahr[i].find_first_of("MVf") == std::string::npos)
            EXPECT_EQ(gelesen[i], wahr[i]) << l.aus;
}

} // namespace
