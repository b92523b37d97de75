// The real glyfant under Xvfb while it trains and after it read: a long
// training stopped by Escape keeps its best network and repaints the window
// while it runs; a close request stops the run and then asks about saving;
// keys typed during the run are not carried out afterwards; the X server
// killed or the window destroyed during the run leaves a readable recovery
// file and status 1; the rescue never touches what stands under its name and
// falls back to $HOME and $TMPDIR, status 3 when it fails everywhere; the
// result panel shows the three lines of the sample block after
// "Abschnitt scannen"; "Schrift laden ..." loads a network of the typeface
// collection and the status line names its face; "Seite lesen" on a large
// page shows its progress and stops on Escape.
#include <gtest/gtest.h>

#include "fenster_test.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "lerndatei.h"
#include "netz.h"
#include "programm.h"
#include "training.h"
#include "testnetz.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A rectangle of pixels read from a drawable, 0xRRGGBB each.
struct Feld {
    int b = 0, h = 0;
    std::vector<unsigned long> p;
    unsigned long at(int x, int y) const { return p[static_cast<size_t>(y) * b + x]; }
    bool operator==(const Feld &o) const { return b == o.b && h == o.h && p == o.p; }
};

Feld lesen(Display *d, Drawable w, int x, int y, int b, int h)
{
    Feld f;
    XImage *img = XGetImage(d, w, x, y, b, h, AllPlanes, ZPixmap);
    if (!img)
        return f;
    f.b = b;
    f.h = h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < b; ++i)
            f.p.push_back(XGetPixel(img, i, j) & 0xffffff);
    XDestroyImage(img);
    return f;
}

class Lauf : public FensterTest {
protected:
    int fb = 0, fh = 0; // window size

    Lauf() : FensterTest("glyfant_lauf") {}

    void SetUp() override
    {
        FensterTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string quelle = std::string(std::getenv("GLYFANT_QUELLE")) + "/beispiele/";
        for (const char *datei : {"seite.png", "lerndaten.txt", "NeuronalesNetzSpektr.dat"})
            ASSERT_TRUE(std::filesystem::copy_file(quelle + datei, verz + "/" + datei)) << datei;
    }

    // how the program is started: its folder (default verz), variables set
    // for it, its standard error apart in fehler.txt (default: with the output)
    std::string ordner;
    std::vector<std::pair<std::string, std::string>> umgebung;
    bool fehler_getrennt = false;

    // glyfant with the sample learn file (first learning at start) or the
    // given names; returns once the output holds bereit
    void starten(const std::vector<std::string> &namen = {"lerndaten.txt"},
                 const std::string &bereit = "Nachpruefung erfolgreich.")
    {
        pid = fork();
        if (pid == 0) {
            if (chdir((ordner.empty() ? verz : ordner).c_str()) != 0)
                _exit(126);
            for (const auto &[name, wert] : umgebung)
                setenv(name.c_str(), wert.c_str(), 1);
            int fd = open(ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            if (fehler_getrennt)
                fd = open((verz + "/fehler.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
            const char *prog = std::getenv("GLYFANT");
            std::vector<char *> argv{const_cast<char *>(prog)};
            for (const std::string &n : namen)
                argv.push_back(const_cast<char *>(n.c_str()));
            argv.push_back(nullptr);
            execv(prog, argv.data());
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(warte([&] { return finde_fenster(); })) << "no window";
        ASSERT_TRUE(ausgabe_enthaelt(bereit)) << text();
        Window kind;
        XTranslateCoordinates(d, fenster, DefaultRootWindow(d), 0, 0, &fx, &fy, &kind);
        XWindowAttributes a;
        XGetWindowAttributes(d, fenster, &a);
        fb = a.width;
        fh = a.height;
        zeiger_ins_fenster();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the first picture
    }

    // a visible top-level window of this title (a requester), 0 if none
    Window toplevel(const char *titel)
    {
        Window w, eltern, *kinder = nullptr, gefunden = 0;
        unsigned n = 0;
        if (!XQueryTree(d, DefaultRootWindow(d), &w, &eltern, &kinder, &n))
            return 0;
        for (unsigned i = 0; i < n && !gefunden; ++i) {
            XWindowAttributes a;
            char *name = nullptr;
            if (XGetWindowAttributes(d, kinder[i], &a) && a.map_state == IsViewable &&
                XFetchName(d, kinder[i], &name) && name) {
                if (std::strcmp(name, titel) == 0)
                    gefunden = kinder[i];
                XFree(name);
            }
        }
        if (kinder)
            XFree(kinder);
        return gefunden;
    }

    void zeiger_ins_fenster()
    {
        xdo("mousemove " + std::to_string(fx + 600) + " " + std::to_string(fy + 400));
    }
    void tasten(const std::string &folge)
    {
        zeiger_ins_fenster();
        xdo("key --delay 60 " + folge);
    }

    // the window manager's close request
    void schliessen()
    {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = fenster;
        ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, fenster, False, NoEventMask, &ev);
        XSync(d, False);
    }

    // "Lernen ..." with the proposed learn file, back-propagation (method
    // 3), the given number of iterations; returns once it reports progress
    void training_starten(const std::string &iterationen)
    {
        const int n = anzahl("trainieren()");
        tasten("Alt_L Right Right Right Down Down Return");
        ASSERT_TRUE(warte([&] { return toplevel("Input-Requester") != 0; })) << "no training dialog";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        xdo("key --delay 40 Tab Tab Tab Right Right Right Right Right BackSpace BackSpace BackSpace BackSpace BackSpace");
        xdo("type --delay 40 " + iterationen);
        xdo("key --delay 40 Tab Right BackSpace"); // "Lernmethode": 3 for the 1
        xdo("type --delay 40 3");
        xdo("key --delay 40 Tab Tab Return");
        ASSERT_TRUE(ausgabe_enthaelt("trainieren()", n + 1)) << text();
        if (iterationen != "1") {
            ASSERT_TRUE(ausgabe_enthaelt("ivar=2 ")) << text(); // running: scores improve at first
        }
        zeiger_ins_fenster();
    }

    // Waits for the end lines of the n-th run, then a little: input that
    // arrives before the window has taken the run's last events is dropped.
    bool lauf_zu_ende(int n = 1)
    {
        bool ok = ausgabe_enthaelt("Trainieren fertig", n, 10000);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return ok;
    }

    // the numbers that follow each occurrence of vorspann in the output, in
    // order (" best_punkte=" at the start of a run, " best_punkte = " at its end)
    std::vector<std::string> zahlen_nach(const std::string &vorspann)
    {
        const std::string t = text();
        std::vector<std::string> werte;
        for (size_t p = t.find(vorspann); p != std::string::npos; p = t.find(vorspann, p + 1)) {
            size_t a = p + vorspann.size(), e = a;
            while (e < t.size() && (std::isdigit(static_cast<unsigned char>(t[e])) || t[e] == '.'))
                ++e;
            werte.push_back(t.substr(a, e - a));
        }
        return werte;
    }

    // the score of a saved network over the sample learn list, computed here
    double punkte_von(const std::string &datei)
    {
        char alt[4096];
        if (!getcwd(alt, sizeof alt) || chdir(verz.c_str()) != 0)
            return -1;
        lernliste_jmax = 0;
        std::snprintf(lerndatei, 200, "%s", "lerndaten.txt");
        int j = lerndatei_einlesen();
        double p = -1;
        if (j > 0 && nnw_einlesen(netz, datei.c_str()))
            p = punkte_berechnen(netz, nullptr);
        if (chdir(alt) != 0)
            return -1;
        return p;
    }
};

TEST_F(Lauf, EscapeHaeltAnBehaeltBestesNetzUndZeichnetNeu)
{
    starten();
    training_starten("100000");
    const int erstes = static_cast<int>(text().size());

    // another window covers a part of the page and goes again: the page there
    // comes back while the training runs
    const int x = fx + 300, y = fy + 250, b = 400, h = 300;
    Window wurzel = DefaultRootWindow(d);
    Feld vorher = lesen(d, wurzel, x, y, b, h);
    Window decke = XCreateSimpleWindow(d, wurzel, x - 20, y - 20, b + 40, h + 40, 0, 0, 0x123456);
    XMapRaised(d, decke);
    XSync(d, False);
    ASSERT_TRUE(warte([&] { return lesen(d, wurzel, x, y, 1, 1).at(0, 0) == 0x123456; }, 5000));
    XDestroyWindow(d, decke);
    XSync(d, False);
    EXPECT_TRUE(warte([&] { return lesen(d, wurzel, x, y, b, h) == vorher; }, 5000)) << "page not repainted";
    EXPECT_EQ(anzahl("Trainieren fertig"), 0) << "the run ended too early for this test";

    tasten("Escape");
    ASSERT_TRUE(lauf_zu_ende()) << text().substr(erstes);
    const auto angehalten = zahlen_nach("Trainieren angehalten nach ivar=");
    ASSERT_EQ(angehalten.size(), 1u) << text().substr(erstes);
    EXPECT_LT(std::stoi(angehalten[0]), 5000) << "stopped long before its natural end";
    const auto ende = zahlen_nach(" best_punkte = ");
    ASSERT_EQ(ende.size(), 1u);
    const double best = std::stod(ende[0]);
    EXPECT_GT(best, 9483.2) << "training improved on first learning";

    // the network now is the best of the run: the next run starts from its score
    training_starten("1");
    ASSERT_TRUE(lauf_zu_ende(2)) << text().substr(erstes);
    const auto anfang = zahlen_nach("trainieren()\n best_punkte=");
    ASSERT_EQ(anfang.size(), 2u);
    EXPECT_EQ(anfang[1], ende[0]) << "the network kept after Escape is not the best one";

    // Exit: the question, "ja" saves through "Save ..."
    tasten("Alt_L Down Down Down Return");
    ASSERT_TRUE(warte([&] { return toplevel("Requester") != 0; })) << "no save question";
    xdo("key j");
    ASSERT_TRUE(warte([&] { return toplevel("Speichere NeuronalesNetzWerk (NNW)") != 0; })) << "no Save dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    xdo("key --delay 40 shift+Tab shift+Tab Return");
    EXPECT_EQ(ende_abwarten(), 0) << text().substr(erstes);
    // the saved network is the one trained last (its file keeps 6 digits a weight)
    EXPECT_NEAR(punkte_von(verz + "/NeuronalesNetzwerk2.dat"), std::stod(zahlen_nach(" best_punkte = ").back()),
                2.0);
}

TEST_F(Lauf, SchliessenHaeltAnUndFragtNachDemSpeichern)
{
    starten();
    training_starten("100000");
    schliessen();
    ASSERT_TRUE(lauf_zu_ende()) << text();
    EXPECT_TRUE(ausgabe_enthaelt("Fenster schliessen: Lauf angehalten")) << text();
    // the close request goes on: the save question; Escape keeps the program
    ASSERT_TRUE(warte([&] { return toplevel("Requester") != 0; })) << "no save question";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    xdo("key Escape");
    ASSERT_TRUE(warte([&] { return toplevel("Requester") == 0; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "ended though the question was cancelled";
    // a second close request, "nein": the program ends
    schliessen();
    ASSERT_TRUE(warte([&] { return toplevel("Requester") != 0; })) << "no save question";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    xdo("key n");
    EXPECT_EQ(ende_abwarten(), 0) << text();
    struct stat st;
    EXPECT_NE(stat((verz + "/NeuronalesNetzwerk2.dat").c_str(), &st), 0) << "\"nein\" saved";
}

TEST_F(Lauf, EingabenWaehrendDesLaufsVerfallen)
{
    starten();
    training_starten("100000");
    // "File / Exit" typed through the menu keys and a click on the page
    tasten("Alt_L Down Down Down Return");
    xdo("mousemove " + std::to_string(fx + 500) + " " + std::to_string(fy + 500) + " click 3");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    tasten("Escape");
    ASSERT_TRUE(lauf_zu_ende()) << text();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(toplevel("Requester"), 0u) << "the typed Exit ran after the run";
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program ended";
    EXPECT_EQ(anzahl("maus_gedrueckt"), 0) << text();
}

TEST_F(Lauf, ServerWegRettetDasBesteNetz)
{
    starten();
    training_starten("100000");
    ASSERT_TRUE(ausgabe_enthaelt("ivar=4 ")) << text();
    XCloseDisplay(d);
    d = nullptr;
    server.abbrechen();
    EXPECT_EQ(ende_abwarten(10000), 1) << text();
    const std::string t = text();
    EXPECT_NE(t.find("Netz gerettet in \"NeuronalesNetz_gerettet.dat\""), std::string::npos) << t;
    EXPECT_EQ(t.find("AddressSanitizer"), std::string::npos) << t;
    const double p = punkte_von(verz + "/NeuronalesNetz_gerettet.dat");
    EXPECT_GT(p, 9483.1) << "the rescued network is the trained one";
    // no temporary file of the atomic save is left
    for (const auto &e : std::filesystem::directory_iterator(verz))
        EXPECT_EQ(e.path().filename().string().find("gerettet.dat."), std::string::npos) << e.path();
}

// Another client destroys the main window (xdotool windowclose does) while
// it trains: the run ends at its next report with the rescue of its best
// network, not through Xlib's default error handler.
TEST_F(Lauf, FensterZerstoertImTrainingRettetDasBesteNetz)
{
    fehler_getrennt = true;
    starten();
    training_starten("100000");
    ASSERT_TRUE(ausgabe_enthaelt("ivar=4 ")) << text();
    xdo("windowclose " + std::to_string(fenster));
    const std::string verlauf = verz + "/fehler.txt";
    EXPECT_EQ(ende_abwarten(10000), 1) << text(verlauf);
    const std::string fehler = text(verlauf);
    EXPECT_NE(fehler.find("Hauptfenster auf"), std::string::npos) << fehler;
    EXPECT_NE(fehler.find("Netz gerettet in \"NeuronalesNetz_gerettet.dat\""), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find("X Error"), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find("Sanitizer"), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find("runtime error"), std::string::npos) << fehler;
    EXPECT_GT(punkte_von(verz + "/NeuronalesNetz_gerettet.dat"), 9483.1) << "the rescued network is the trained one";
}

// Idle with a network read from its file: the destroyed window ends the
// program, and there is nothing to rescue.
TEST_F(Lauf, FensterZerstoertOhneAenderungEndetOhneRettung)
{
    fehler_getrennt = true;
    umgebung = {{"HOME", verz}, {"TMPDIR", verz}};
    starten({"NeuronalesNetzSpektr.dat", "seite.png"}, "mingrau=");
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the main loop
    xdo("windowclose " + std::to_string(fenster));
    const std::string verlauf = verz + "/fehler.txt";
    EXPECT_EQ(ende_abwarten(10000), 1) << text(verlauf);
    EXPECT_NE(text(verlauf).find("verloren: von aussen zerstoert"), std::string::npos) << text(verlauf);
    for (const auto &e : std::filesystem::directory_iterator(verz))
        EXPECT_EQ(e.path().filename().string().find("gerettet"), std::string::npos) << e.path();
}

// Where the rescue of the network learned at start goes when the window is
// destroyed: paths below the test's folder, the program runs in "arbeit",
// "datei" is a plain file (a path through it fails for root as well).
struct Rettungsfall {
    const char *name;
    std::vector<std::pair<std::string, std::string>> dateien; // in arbeit: name, text
    std::vector<std::pair<std::string, std::string>> links;   // in arbeit: name, target
    bool ordner_weg;       // arbeit removed under the running program
    const char *home, *temp; // HOME and TMPDIR
    const char *gerettet;  // the one rescue file, "" none
    int status;
    const char *meldung;   // on standard error
};

const Rettungsfall RETTUNGSFAELLE[] = {
    {"VorhandeneDateiBleibt", {{"NeuronalesNetz_gerettet.dat", "alt\n"}}, {}, false, "heim", "temp",
     "arbeit/NeuronalesNetz_gerettet-1.dat", 1, "Netz gerettet in \"NeuronalesNetz_gerettet-1.dat\""},
    {"LinkZielBleibt", {{"opfer.txt", "opfer\n"}},
     {{"NeuronalesNetz_gerettet.dat", "opfer.txt"}, {"NeuronalesNetz_gerettet-1.dat", "neu.txt"}}, false, "heim",
     "temp", "arbeit/NeuronalesNetz_gerettet-2.dat", 1, "Netz gerettet in \"NeuronalesNetz_gerettet-2.dat\""},
    {"OrdnerWegNachHome", {}, {}, true, "heim", "temp", "heim/NeuronalesNetz_gerettet.dat", 1,
     "Netz nicht gerettet in \".\": Ordner fehlt"},
    {"HomeUnbrauchbarNachTmpdir", {}, {}, true, "datei/heim", "temp", "temp/NeuronalesNetz_gerettet.dat", 1,
     "/datei/heim\": ein Teil des Pfades ist kein Ordner"},
    {"NirgendsGerettet", {}, {}, true, "datei/heim", "datei/temp", "", 3,
     "Rettung gescheitert: das geaenderte Netz ist verloren"},
};

void PrintTo(const Rettungsfall &f, std::ostream *aus) { *aus << f.name; }

class Rettung : public Lauf, public ::testing::WithParamInterface<Rettungsfall> {};

std::set<std::string> eintraege(const std::string &ordner)
{
    std::set<std::string> namen;
    for (const auto &e : std::filesystem::directory_iterator(ordner))
        namen.insert(e.path().filename().string());
    return namen;
}

TEST_P(Rettung, FensterZerstoertNachDemLernen)
{
    namespace fs = std::filesystem;
    const Rettungsfall &f = GetParam();
    ordner = verz + "/arbeit";
    for (const char *o : {"arbeit", "heim", "temp"})
        fs::create_directory(verz + "/" + o);
    std::ofstream(verz + "/datei") << "kein Ordner\n";
    for (const char *datei : {"seite.png", "lerndaten.txt"})
        fs::copy_file(verz + "/" + datei, ordner + "/" + datei);
    for (const auto &[name, inhalt] : f.dateien)
        std::ofstream(ordner + "/" + name) << inhalt;
    for (const auto &[name, ziel] : f.links)
        fs::create_symlink(ziel, ordner + "/" + name);
    umgebung = {{"HOME", verz + "/" + f.home}, {"TMPDIR", verz + "/" + f.temp}};
    fehler_getrennt = true;
    starten();
    const std::set<std::string> vorher = eintraege(ordner);
    if (f.ordner_weg)
        fs::remove_all(ordner);

    xdo("windowclose " + std::to_string(fenster));
    const std::string verlauf = verz + "/fehler.txt";
    EXPECT_EQ(ende_abwarten(10000), f.status) << text(verlauf);
    const std::string fehler = text(verlauf);
    EXPECT_NE(fehler.find(f.meldung), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find("Sanitizer"), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find("runtime error"), std::string::npos) << fehler;

    const std::string gerettet = f.gerettet;
    if (!gerettet.empty()) {
        const bool in_arbeit = gerettet.rfind("arbeit/", 0) == 0;
        const std::string genannt = in_arbeit ? gerettet.substr(7) : verz + "/" + gerettet;
        EXPECT_NE(fehler.find("Netz gerettet in \"" + genannt + "\""), std::string::npos) << fehler;
        EXPECT_GT(punkte_von(verz + "/" + gerettet), 9400.0) << "not the learned network";
    }
    // the rescue is the one new regular file of its kind anywhere
    std::set<std::string> gefunden;
    for (const auto &e : fs::recursive_directory_iterator(verz))
        if (e.symlink_status().type() == fs::file_type::regular &&
            e.path().filename().string().find("gerettet") != std::string::npos)
            gefunden.insert(fs::relative(e.path(), verz).string());
    for (const auto &[name, inhalt] : f.dateien)
        gefunden.erase("arbeit/" + name);
    EXPECT_EQ(gefunden, (gerettet.empty() ? std::set<std::string>{} : std::set<std::string>{gerettet}));
    if (f.ordner_weg)
        return;
    // what stood there is untouched: files keep their text, links their target
    // (the dangling one made nothing), and no temporary file is left
    for (const auto &[name, inhalt] : f.dateien)
        EXPECT_EQ(text(ordner + "/" + name), inhalt) << name;
    for (const auto &[name, ziel] : f.links) {
        EXPECT_TRUE(fs::is_symlink(ordner + "/" + name)) << name;
        EXPECT_EQ(fs::read_symlink(ordner + "/" + name).string(), ziel) << name;
    }
    std::set<std::string> erwartet = vorher;
    erwartet.insert(fs::path(gerettet).filename().string());
    EXPECT_EQ(eintraege(ordner), erwartet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Rettung, ::testing::ValuesIn(RETTUNGSFAELLE),
                         [](const ::testing::TestParamInfo<Rettungsfall> &i) { return std::string(i.param.name); });

// true when the text, drawn in one of the panel's candidate fonts, stands
// black on white somewhere in f
bool text_steht_in(Display *d, const Feld &f, const std::string &zeile)
{
    int n = 0;
    char **namen = XListFonts(d, "-misc-fixed-medium-r-normal--13-*-*-*-c-*-iso8859-1", 50, &n);
    bool gefunden = false;
    for (int k = 0; k < n && !gefunden; ++k) {
        XFontStruct *font = XLoadQueryFont(d, namen[k]);
        if (!font)
            continue;
        const int b = XTextWidth(font, zeile.c_str(), static_cast<int>(zeile.size())) + 2;
        const int h = font->ascent + font->descent;
        Window wurzel = DefaultRootWindow(d);
        Pixmap p = XCreatePixmap(d, wurzel, b, h, DefaultDepth(d, DefaultScreen(d)));
        GC gc = XCreateGC(d, p, 0, nullptr);
        XSetForeground(d, gc, 0xffffff);
        XFillRectangle(d, p, gc, 0, 0, b, h);
        XSetForeground(d, gc, 0);
        XSetFont(d, gc, font->fid);
        XDrawString(d, p, gc, 1, font->ascent, zeile.c_str(), static_cast<int>(zeile.size()));
        Feld muster = lesen(d, p, 0, 0, b, h);
        XFreeGC(d, gc);
        XFreePixmap(d, p);
        XFreeFont(d, font);
        // the first black pixel of the pattern anchors the search
        int ax = -1, ay = -1;
        for (int j = 0; j < h && ax < 0; ++j)
            for (int i = 0; i < b && ax < 0; ++i)
                if (muster.at(i, j) == 0) {
                    ax = i;
                    ay = j;
                }
        for (int y = 0; y + h <= f.h && !gefunden; ++y)
            for (int x = 0; x + b <= f.b && !gefunden; ++x) {
                if (f.at(x + ax, y + ay) != 0)
                    continue;
                bool gleich = true;
                for (int j = 0; j < h && gleich; ++j)
                    for (int i = 0; i < b && gleich; ++i)
                        gleich = (muster.at(i, j) == 0) == (f.at(x + i, y + j) == 0);
                gefunden = gleich;
            }
    }
    XFreeFontNames(namen);
    return gefunden;
}

TEST_F(Lauf, ErgebnisfeldZeigtDenGelesenenAbschnitt)
{
    starten();
    // the view on the sample text block (its box from the learn file's comment)
    tasten("Alt_L Right Down Down Down Down Down Return");
    ASSERT_TRUE(warte([&] { return toplevel("Input-Requester") != 0; })) << "no Position dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const char *wert : {"30", "630", "1045", "310"}) {
        xdo("key --delay 30 Tab Right Right Right Right Right BackSpace BackSpace BackSpace BackSpace BackSpace");
        xdo(std::string("type --delay 30 ") + wert);
    }
    xdo("key --delay 30 Tab Return");
    ASSERT_TRUE(warte([&] { return toplevel("Input-Requester") == 0; }));
    tasten("Alt_L Right Right Right Down Down Down Down Down Down Down Return");
    ASSERT_TRUE(ausgabe_enthaelt("gefundener Text in Abschnitt:")) << text();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // the strip under the page: the lower 140 rows of the window
    Feld streifen;
    for (const char *zeile : {"Zwoelf Boxer kaempfen im Wind.", "Der Fuchs liest sieben Buecher.", "Viktor malt heute gut."}) {
        EXPECT_TRUE(warte(
            [&] {
                streifen = lesen(d, fenster, 0, fh - 140, fb, 140);
                return text_steht_in(d, streifen, zeile);
            },
            5000))
            << zeile;
    }
    EXPECT_TRUE(text_steht_in(d, streifen, "Abschnitt scannen:"));
    EXPECT_TRUE(text_steht_in(d, streifen, "Seite: seite.png")) << "status line";
    EXPECT_TRUE(text_steht_in(d, streifen, "gelernte Zeichen: 65")) << "status line";
}

// "Schrift laden ..." opens the file dialog in the typeface collection's
// folder (a bare file name there loads its gzip-compressed network, though
// the program runs elsewhere), and the status line then names the face the
// collection's list gives that file, where it named the file before.
TEST_F(Lauf, SchriftLadenZeigtDieSchriftInDerStatuszeile)
{
    starten({"NeuronalesNetzSpektr.dat", "seite.png"}, "mingrau=");
    auto streifen_zeigt = [&](const std::string &zeile) {
        return text_steht_in(d, lesen(d, fenster, 0, fh - 140, fb, 140), zeile);
    };
    EXPECT_TRUE(warte([&] { return streifen_zeigt("Netz: NeuronalesNetzSpektr.dat"); }, 5000)) << "status line";

    tasten("Alt_L Down Down Down Down Down Down Return");
    ASSERT_TRUE(warte([&] { return toplevel("Lade Schrift") != 0; })) << "no file dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // list (which puts its first row into the file name), path, file name:
    // cleared before the name is typed
    std::string leeren;
    for (int i = 0; i < 30; ++i)
        leeren += " Right BackSpace";
    xdo("key --delay 8 Tab Tab Tab" + leeren);
    xdo("type --delay 30 liberation-serif.dat.gz");
    xdo("key --delay 30 Return shift+Tab shift+Tab Return");
    ASSERT_TRUE(ausgabe_enthaelt("/beispiele/schriften/liberation-serif.dat.gz erfolgreich eingelesen.")) << text();
    EXPECT_TRUE(warte([&] { return streifen_zeigt("Netz: Liberation Serif   gelernte Zeichen:"); }, 5000))
        << "status line";
    EXPECT_FALSE(streifen_zeigt("NeuronalesNetzSpektr.dat"));
    EXPECT_TRUE(streifen_zeigt("Seite: seite.png")) << "the rest of the status line stays";

    tasten("Alt_L Down Down Down Return"); // Exit: nothing learned, no question
    EXPECT_EQ(ende_abwarten(), 0) << text();
}

// "Seite lesen" on a large page dense with text: the status line shows how
// far it got, Escape stops it with the lines read so far, and the program
// goes on as usual.
TEST_F(Lauf, SeiteLesenZeigtFortschrittUndHaeltAufEscape)
{
    // one line of about 250 characters, 200 times below each other: 5000 x 7000;
    // with a little noise, so that no character is cut out twice alike and
    // each line costs its full reading (a clean copy would be judged once)
    constexpr int ZEILEN = 200;
    const std::string satz = "Zwoelf Boxer kaempfen im Wind. Der Fuchs liest sieben Buecher. Viktor malt heute gut. ";
    ASSERT_EQ(befehl_ausfuehren({"convert", "-background", "white", "-fill", "black", "-font", "DejaVu-Sans",
                                 "-pointsize", "28", "label:" + satz + satz + satz, "-gravity", "west", "-extent",
                                 "5000x35", "-duplicate", std::to_string(ZEILEN - 1), "-append", "+repage",
                                 "-seed", "7", "-attenuate", "0.2", "+noise", "Gaussian", "-colorspace", "Gray", "-depth", "8", verz + "/gross.pgm"}),
              0);

    starten({"NeuronalesNetzSpektr.dat", "gross.pgm"}, "mingrau=");
    tasten("Alt_L Down Down Down Down Return");
    ASSERT_TRUE(ausgabe_enthaelt("m_seitelesen()")) << text();
    auto streifen_zeigt = [&](const std::string &zeile) {
        return text_steht_in(d, lesen(d, fenster, 0, fh - 140, fb, 140), zeile);
    };
    ASSERT_TRUE(warte([&] { return streifen_zeigt("(Escape: anhalten)"); })) << "no progress in the status line";
    EXPECT_TRUE(streifen_zeigt("Seite lesen:"));
    tasten("Escape");
    ASSERT_TRUE(ausgabe_enthaelt("gefundener Text in Abschnitt:")) << "Escape did not stop the reading";
    EXPECT_TRUE(ausgabe_enthaelt("Escape: Lauf angehalten"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string t = text();
    const std::string gelesen = t.substr(t.find("gefundener Text in Abschnitt:\n") + 30);
    const long zeilen = std::count(gelesen.begin(), gelesen.end(), '\n');
    EXPECT_GE(zeilen, 1) << "the lines read so far are the result";
    EXPECT_LT(zeilen, ZEILEN / 2) << "not stopped";
    EXPECT_TRUE(warte([&] { return !streifen_zeigt("(Escape: anhalten)"); }, 5000)) << "the status line stays";

    tasten("Alt_L Down Down Down Return"); // Exit: nothing learned, no question
    EXPECT_EQ(ende_abwarten(), 0) << text();
    EXPECT_EQ(text().find("Sanitizer"), std::string::npos) << text();
    EXPECT_EQ(text().find("runtime error"), std::string::npos) << text();
}

} // namespace
