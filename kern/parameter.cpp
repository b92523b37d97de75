// Recognition parameters with their start values (see parameter.h).
#include "parameter.h"

int g_modus = 1;
int lernmodus = 0;
int bu_hoehe = 29;
int bu_unterlaenge = 7;
int bu_oberlaenge = 0;
int bu_minbreite = 4;
int bu_maxbreite = 32;
int bu_maxabstand = 4;
// By their declared meaning, these start values turn a raster value of 100 (below 130) into input
// +1 and 250 (above 240) into -1.
int g_schwelle_schwarz = 130;
int g_schwelle_weiss = 240;
int schwelldiff = 20;
double g_ks = 0.02;
int zusaflag = 1;
int schwelle_schwarz = 0;
int schwelle_weiss = 0;
int test = 0;
int htestflag = 0;
int maxx0 = 0, maxy0 = 0;
int buchstabenmasse_bestaetigt = 0;
