// The three scan entries of the "Scannen" menu on rendered pages, from the
// outside: the program runs under Xvfb with a template network built here
// from rendered glyphs, the entries are chosen with the keyboard, and the
// outcome lines on standard output are checked.
#include "befehl.h"
#include <gtest/gtest.h>

#include "xvfb.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "seiten_netz.h"

namespace {

using namespace std::chrono_literals;

std::string lesen(const std::string &datei)
{
    std::string s;
    if (FILE *f = std::fopen(datei.c_str(), "r")) {
        char puffer[4096];
        size_t n;
        while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0)
            s.append(puffer, n);
        std::fclose(f);
    }
    return s;
}

bool xdo(const std::string &befehl)
{
    return xdotool(befehl) == 0;
}

// Polls until pruefen() holds, at most sekunden.
template <class F> bool warte(F pruefen, double sekunden)
{
    auto ende = std::chrono::steady_clock::now() + std::chrono::duration<double>(sekunden);
    while (std::chrono::steady_clock::now() < ende) {
        if (pruefen())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

class Scannen : public ::testing::Test {
protected:
    static std::string dir;
    static bool bereit;

    static void SetUpTestSuite()
    {
        char vorlage[] = "/tmp/scannen_XXXXXX";
        if (!mkdtemp(vorlage))
            return;
        dir = vorlage;
        bereit = seiten::netz_bauen(dir, dir + "/netz.dat") &&
                 seiten::rendern("a", dir + "/zeichen.ppm", "80x80") &&
                 seiten::rendern("census", dir + "/wort.ppm") &&
                 seiten::rendern("come mesa\ncause acne\ncensus", dir + "/abschnitt.ppm");
    }
    static void TearDownTestSuite()
    {
        if (!dir.empty())
            ordner_entfernen(dir);
    }

    // Starts the program on the network and page, chooses entry `zeile` of
    // the "Scannen" column by keyboard, waits for `erwartet` on standard
    // output, ends the program through "Exit"; returns the output.
    std::string scannen(const std::string &seite, int zeile, const std::string &erwartet)
    {
        XvfbServer server;
        EXPECT_TRUE(server.laeuft());
        if (!server.laeuft())
            return "";
        const std::string aus = dir + "/ausgabe.txt";
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0)
                _exit(126);
            int ein = open("/dev/null", O_RDONLY);
            int f = open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(ein, 0);
            dup2(f, 1);
            dup2(f, 2);
            const char *programm = std::getenv("GLYFANT");
            // line-buffered, so that each line is in the file when printed;
            // stdbuf preloads its library, which a sanitizer build accepts
            // only without its link order check
            std::string asan = "verify_asan_link_order=0";
            if (const char *a = std::getenv("ASAN_OPTIONS"))
                asan = std::string(a) + ":" + asan;
            setenv("ASAN_OPTIONS", asan.c_str(), 1);
            execlp("stdbuf", "stdbuf", "-oL", programm ? programm : "glyfant", "netz.dat", seite.c_str(),
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        bool fenster = warte([] { return xdo("search --name RUDUVARI1"); }, 30);
        EXPECT_TRUE(fenster) << lesen(aus);
        bool gefunden = false;
        if (fenster) {
            EXPECT_TRUE(warte([&] { return lesen(aus).find("mingrau=") != std::string::npos; }, 30));
            xdo("search --name RUDUVARI1 mousemove --window %1 300 300");
            std::this_thread::sleep_for(300ms);
            std::string tasten = "key alt Right Right Right";
            for (int i = 0; i < zeile; ++i)
                tasten += " Down";
            xdo(tasten + " Return");
            gefunden = warte([&] { return lesen(aus).find(erwartet) != std::string::npos; }, 60);
            xdo("key alt Down Down Down Return"); // "Exit"
        }
        int status = 0;
        if (!warte([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not end through Exit";
        }
        std::string text = lesen(aus);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << text;
        EXPECT_TRUE(gefunden) << "missing: " << erwartet << "\n" << text;
        return text;
    }
};
std::string Scannen::dir;
bool Scannen::bereit = false;

TEST_F(Scannen, ZeichenScannen)
{
    ASSERT_TRUE(bereit);
    std::string text = scannen("zeichen.ppm", 4, "Resultat von Neuronalem Netz: 0x61 = 'a'\n");
    EXPECT_NE(text.find("m_zeichenscannen()\nZeichenerkennung:  Y[127]="), std::string::npos) << text;
    EXPECT_NE(text.find("Groesster Wert: 97: "), std::string::npos) << text;
}

TEST_F(Scannen, WortScannen)
{
    ASSERT_TRUE(bereit);
    std::string text = scannen("wort.ppm", 6, "gefundenes Wort:\"census\"\n");
    EXPECT_NE(text.find("m_wortscannen()\n"), std::string::npos) << text;
}

TEST_F(Scannen, AbschnittScannen)
{
    ASSERT_TRUE(bereit);
    std::string text = scannen("abschnitt.ppm", 7, "gefundener Text in Abschnitt:\ncome mesa\ncause acne\ncensus\n");
    EXPECT_NE(text.find("gefundenes Wort:\"mesa\"\n"), std::string::npos) << text;
}

} // namespace
