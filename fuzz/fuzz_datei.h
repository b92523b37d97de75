// Helpers of the fuzz harnesses: the readers take file names, so each harness
// writes its input into one private temporary file (created exclusively in
// $TMPDIR, removed at exit) and hands that name over.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class FuzzDatei {
public:
    // endung: the extension the reader routes by (".ppm", ".txt", ...)
    explicit FuzzDatei(const char *endung)
    {
        const char *dir = std::getenv("TMPDIR");
        name_ = std::string(dir && *dir ? dir : "/tmp") + "/glyfant-fuzz-XXXXXX" + endung;
        fd_ = mkstemps(name_.data(), static_cast<int>(std::char_traits<char>::length(endung)));
        if (fd_ < 0) {
            std::perror("mkstemps");
            std::abort();
        }
    }
    ~FuzzDatei()
    {
        close(fd_);
        unlink(name_.c_str());
    }
    FuzzDatei(const FuzzDatei &) = delete;
    FuzzDatei &operator=(const FuzzDatei &) = delete;

    // Replaces the file's contents with the n bytes of d; returns the name.
    const char *schreiben(const std::uint8_t *d, std::size_t n)
    {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, d, n, 0) != static_cast<ssize_t>(n)) {
            std::perror("fuzz-datei");
            std::abort();
        }
        return name_.c_str();
    }
    const char *name() const { return name_.c_str(); }

private:
    std::string name_;
    int fd_ = -1;
};
