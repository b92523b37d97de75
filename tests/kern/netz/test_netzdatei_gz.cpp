// Gzip-compressed network files: a ".dat.gz" reads to the same network as
// its plain file; a broken, cut, padded or oversized stream, and a good
// stream around a bad network, are refused with the file and the reason
// named, and the network stays as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <zlib.h>

#include "meldung.h"
#include "netz.h"
#include "netzdatei_gz.h"

namespace {

// gzip (header, deflate, CRC trailer) of text, as gzip -9 writes it.
std::string gzip(const std::string &text)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string aus(deflateBound(&z, text.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef *>(aus.data());
    z.avail_out = static_cast<uInt>(aus.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    aus.resize(z.total_out);
    deflateEnd(&z);
    return aus;
}

// The messages of the core while a test runs.
struct Sammler : Meldungsziel {
    std::string text;
    void melden(Stufe, const std::string &t) override { text += t; }
};

struct NetzdateiGz : ::testing::Test {
    std::string datei = "netzdatei_gz_" + std::to_string(getpid()) + ".dat.gz";
    Sammler meldungen;
    void SetUp() override { meldungsziel_setzen(&meldungen); }
    void TearDown() override
    {
        meldungsziel_setzen(nullptr);
        std::remove(datei.c_str());
    }
    void schreiben(const std::string &bytes) { std::ofstream(datei, std::ios::binary) << bytes; }
    // a small learned network written as the program writes it
    static std::string netztext(Netz &n)
    {
        for (long i = 0; i < n.w2.anzahl(); ++i)
            n.w2.daten[i] = (i % 37) * 0.125 - 2.0;
        n.gelernt['a'] = n.gelernt['Q'] = 1;
        char *puffer = nullptr;
        size_t laenge = 0;
        FILE *f = open_memstream(&puffer, &laenge);
        EXPECT_EQ(nnw_schreiben(n, f), 1);
        std::fclose(f);
        std::string text(puffer, laenge);
        std::free(puffer);
        return text;
    }
};

TEST_F(NetzdateiGz, GepacktGleichUngepackt)
{
    Netz quelle;
    const std::string text = netztext(quelle);
    // one member, and the same split in two joined members (cat a.gz b.gz)
    for (const std::string &bytes : {gzip(text), gzip(text.substr(0, 1000)) + gzip(text.substr(1000))}) {
        schreiben(bytes);
        Netz n;
        ASSERT_EQ(nnw_einlesen(n, datei.c_str()), 1) << meldungen.text;
        EXPECT_EQ(std::memcmp(n.w2.daten, quelle.w2.daten, sizeof(double) * quelle.w2.anzahl()), 0);
        EXPECT_TRUE(n.gelernt['a'] && n.gelernt['Q'] && !n.gelernt['b']);
    }
}

TEST_F(NetzdateiGz, KaputteStroemeAbgelehntNetzUnveraendert)
{
    Netz quelle;
    const std::string gut = gzip(netztext(quelle));
    std::string pruefsumme_falsch = gut;
    pruefsumme_falsch[pruefsumme_falsch.size() - 6] ^= 0x55; // CRC of the trailer
    std::string daten_falsch = gut;
    daten_falsch[gut.size() / 2] ^= 0xff;
    const struct {
        const char *name;
        std::string bytes;
        const char *grund;
    } faelle[] = {
        {"abgeschnitten", gut.substr(0, gut.size() / 2), "abgeschnitten"},
        {"nur der Kopf", gut.substr(0, 10), "abgeschnitten"},
        {"Pruefsumme", pruefsumme_falsch, "beschaedigt"},
        {"Daten", daten_falsch, "beschaedigt"},
        {"Muell danach", gut + "xyz", "nach dem Ende"},
        {"nur die Kennung", "\x1f\x8b", "abgeschnitten"},
        {"gutes gzip, kein Netz", gzip("kein Netz\n"), "Falsche Struktur"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        schreiben(f.bytes);
        Netz n;
        n.w2.daten[5] = 42.0;
        meldungen.text.clear();
        EXPECT_EQ(nnw_einlesen(n, datei.c_str()), 0);
        EXPECT_NE(meldungen.text.find(datei), std::string::npos) << meldungen.text;
        EXPECT_NE(meldungen.text.find(f.grund), std::string::npos) << meldungen.text;
        EXPECT_EQ(n.w2.daten[5], 42.0);
        EXPECT_FALSE(n.gelernt['a']);
    }
}

// A stream that unpacks beyond the limit is stopped at the limit, not
// unpacked whole (the limit small here; the reader's is 256 MiB).
TEST_F(NetzdateiGz, BombeAnDerGrenzeAbgelehnt)
{
    const std::string bombe = gzip(std::string(8u << 20, '0'));
    std::string text = "vorher", grund;
    EXPECT_FALSE(gz_entpacken(bombe, text, 1u << 20, grund));
    EXPECT_NE(grund.find("groesser als 1 MiB"), std::string::npos) << grund;
    EXPECT_EQ(text, "vorher");
    EXPECT_TRUE(gz_entpacken(bombe, text, 8u << 20, grund)) << grund;
    EXPECT_EQ(text.size(), 8u << 20);
}

} // namespace
