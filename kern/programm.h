// Program-wide state of start-up and the main loop: the command-line flags,
// the exit request and the names of the learn file and the page image source.
#pragma once

extern unsigned char argflag[128]; // one byte per flag letter, indexed by its upper case
extern int exitflag;               // set by "Exit"; ends the main loop
extern char lerndatei[4000];       // learn file name
extern char bildquellname[200];    // name of the current page image source

// Sets argflag for every character of s (a..z index their upper case,
// everything else itself masked to 7 bits).
void setargflags(const char *s);
