// Unpacking a gzip-compressed network file in memory (see netzdatei_gz.h).
#include "netzdatei_gz.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

bool gz_daten(const std::string &roh)
{
    return roh.size() >= 2 && static_cast<unsigned char>(roh[0]) == 0x1f && static_cast<unsigned char>(roh[1]) == 0x8b;
}

namespace {
// The zlib stream, ended whatever way the unpacking leaves.
struct Entpacker {
    z_stream z{};
    bool offen = false;
    ~Entpacker()
    {
        if (offen)
            inflateEnd(&z);
    }
};
} // namespace

bool gz_entpacken(const std::string &roh, std::string &text, std::size_t grenze, std::string &grund)
{
    if (!gz_daten(roh)) {
        grund = "keine gzip-Daten";
        return false;
    }
    Entpacker e;
    // 16 + MAX_WBITS: a gzip header and trailer (with its CRC) around the data
    if (inflateInit2(&e.z, 16 + MAX_WBITS) != Z_OK) {
        grund = "zlib nicht bereit";
        return false;
    }
    e.offen = true;
    if (roh.size() > UINT_MAX) {
        grund = "gzip-Daten zu gross";
        return false;
    }
    std::string aus;
    // the trailer's length of the (last) member, mod 2^32: one allocation
    // instead of a growing string copied at each doubling; only a hint
    if (const std::size_t n = roh.size(); n >= 18) { // header and trailer
        std::size_t laenge = 0;
        for (std::size_t i = n - 1; i >= n - 4; --i)
            laenge = laenge << 8 | static_cast<unsigned char>(roh[i]);
        aus.reserve(std::min(laenge, grenze) + 1);
    }
    e.z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(roh.data()));
    e.z.avail_in = static_cast<uInt>(roh.size());
    unsigned char stueck[1 << 16];
    for (;;) {
        e.z.next_out = stueck;
        e.z.avail_out = sizeof stueck;
        const int r = inflate(&e.z, Z_NO_FLUSH);
        const std::size_t neu = sizeof stueck - e.z.avail_out;
        if (aus.size() + neu > grenze) {
            grund = "entpackt groesser als " + std::to_string(grenze >> 20) + " MiB";
            return false;
        }
        aus.append(reinterpret_cast<const char *>(stueck), neu);
        if (r == Z_STREAM_END) {
            if (e.z.avail_in == 0)
                break;
            // joined files: another member must follow, nothing else
            if (e.z.avail_in < 2 || e.z.next_in[0] != 0x1f || e.z.next_in[1] != 0x8b) {
                grund = "Daten nach dem Ende des gzip-Stroms";
                return false;
            }
            if (inflateReset(&e.z) != Z_OK) {
                grund = "zlib nicht bereit";
                return false;
            }
            continue;
        }
        if (r == Z_OK)
            continue;
        if (r == Z_BUF_ERROR && e.z.avail_in == 0) {
            // all input taken, the stream not at its end
            grund = "gzip-Daten abgeschnitten";
            return false;
        }
        grund = std::string("gzip-Daten beschaedigt") + (e.z.msg ? std::string(" (") + e.z.msg + ")" : "");
        return false;
    }
    text.swap(aus);
    return true;
}
