// Flag table of the command line.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "programm.h"

TEST(Argflags, KleinbuchstabenZaehlenAlsGrossbuchstaben)
{
    std::memset(argflag, 0, sizeof argflag);
    // setargflags marks each character of its argument and stores letters under their capital, so
    // "-v?x" sets '-', '?', 'V' and 'X' but leaves 'v' unset.
    setargflags("-v?x");
    EXPECT_TRUE(argflag['V']);
    EXPECT_TRUE(argflag['?']);
    EXPECT_TRUE(argflag['-']);
    EXPECT_TRUE(argflag['X']);
    EXPECT_FALSE(argflag['v']);
}

TEST(Testumgebung, PfadeSindGesetzt)
{
    for (const char *name : {"GLYFANT", "GLYFANT_QUELLE", "GLYFANT_BAU", "GLYFANT_DATEN"})
        EXPECT_NE(std::getenv(name), nullptr) << name;
}
