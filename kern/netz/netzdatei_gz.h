// gzip-compressed network files (".dat.gz"): telling them by their magic
// bytes and unpacking them in memory by zlib, bounded by the network
// reader's size limit. Touches nothing but the strings it is given.
#pragma once

#include <cstddef>
#include <string>

// true when the bytes begin with the gzip magic (1f 8b).
bool gz_daten(const std::string &roh);

// Unpacks the gzip stream roh (one or more members, as gzip writes them
// when files are joined) into text. Refused, with the reason in grund, when
// the stream is broken or cut off, bytes other than a member follow, or the
// unpacked text would pass grenze bytes. text is only changed on success.
bool gz_entpacken(const std::string &roh, std::string &text, std::size_t grenze, std::string &grund);
