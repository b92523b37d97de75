// Flag table of the command line.
#include <gtest/gtest.h>
#include <cstring>
#include "programm.h"

TEST(Argflags, KleinbuchstabenZaehlenAlsGrossbuchstaben)
{
    // Clears the whole flag table first, so flags set by earlier tests cannot pass these checks.
    std::memset(argflag, 0, sizeof argflag);
    setargflags("-v?x");
    EXPECT_TRUE(argflag['V']);
    EXPECT_TRUE(argflag['?']);
    // The leading dash is recorded as a flag of its own.
    EXPECT_TRUE(argflag['-']);
    EXPECT_TRUE(argflag['X']);
    EXPECT_FALSE(argflag['v']);
}
