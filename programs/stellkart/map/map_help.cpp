/*
 * Holds the option help of the star map as fixed pages of text and puts them out in two ways:
 * Show_Help hands them to the console pager, and Write_Help_File copies them line by line into a
 * file. Both take the pages from Help_Pages, so screen and file carry the same text in the same
 * order. Both also end the run, so a caller can treat a call as the last thing it does. The option
 * readers in map_options.cpp use Show_Help as their way out when a value is refused.
 */
#include "programs/stellkart/map/map_help.hpp"

#include <string>

#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/files.hpp"
#include "plot/svga_option.hpp"
#include "programs/stellkart/map/help_pager.hpp"

namespace {

// The pages as stored, line for line.
const std::vector<std::string_view> Page_1 = {
    "Stellkart h dDD[.MM[.YY]] { tHH[.MM[.SS]] | t{e|m|b}[#] } UT# ",
    " l<longitude> f<latitude>",
    " b# m# tr# [{wT[-] | wH | wP}<OuFile>] p[-] pl[-] ip im[<name>] ie",
    " {ib|nib} b<char>[-] nb nd ne np#[:#] ls# s:<char> s[#[:#[:#]]] sd[-]",
    " r# k<string>[:<string>] hor o[<name>][:<string>]",
    " e[#] g[#] x# xs# y# ys# z# ro# r- TS# RA# De# c hc mo gr gr#",
    " @<par-file> $@<orb.el.file> $<one_element>",
    "",
    "plots a star map using the Bright Star Catalogue and auxiliary catalogs",
    "               (Hipparcos or Tycho catalogues are a slow alternative).",
};

// The defaults quoted in these pages are plain text, not computed, so a changed default must be
// changed here too. On this page the 12 degrees of TE come from Read_Twilight, and the base of
// -200 and its rise for small fields come from Derive_Settings.
const std::vector<std::string_view> Page_2 = {
    "H   writes this information into Stellkart.hlp",
    "HI[path] demands input from Hipparcos catalogue instead of the BSC",
    "  (default path is d:\\cats\\hip_main.dat),",
    " path like e: means \\cats\\hip_main.dat is on drive e,",
    " path ending by \\ is appended by hip_main.dat",
    "TI[path] demands input from Tycho catalogue instead of BSC",
    "  (default path is d:\\cats\\tyc_main.dat); if there is just one character",
    "  (any) instead of path,   tyc_main.sel   file is assumed,",
    "D and T have the current values as default",
    "F{G|J} forces Gregorian (Julian) dating even outside the standard interval",
    "TT#[unit] forces the Terrestric Time - UT difference, default unit is s",
    "TE[#] is the moment when Sun is at # (default 12) degrees below horizon",
    "     in the evening (TM for morning, TB for both evening and morning)",
    "UT is the t-UTC difference / 1 h (default 1 from Nov. to March, else 2)",
    "L and F (longitude and latitude / 1 degree) are those of Velmora",
    "B#  base for the faintness scale / 1 cmag (default -200, more for small fields)",
    "B{R|C|M|F[#]}[-] plot [no] (default yes) border",
    "   Rectangle (default) | Circle | Mask to cut | mask to cut and Fold",
    "    (an outward shift (/ 1 mm) of lines to cut may be given then)",
    "BG# per cent of white for background (default 0)",
    "M#[:#]  faintness liMit / 1 cmag (default 800), the other number concerns",
    "   just the solar system particles, mainly in cometary tails",
    "Tr# transformation coefficient from cmag to dmag for star images (default 10)",
};

// The time step suffixes h and m are worked out in Step_Days. IB and NI write the same two
// switches with opposite values, so of these two the one read last decides.
const std::vector<std::string_view> Page_3 = {
    "wT[-] (wH, wP) precedes the output LaTeX (HPGL, eps) file name",
    "    (default Screen.{ltx|hpg|eps})",
    " wT- implies creating just the picture part, not a complete LaTeX file",
    "LA  for a PostScript output: prepend it with a prologue for landscape",
    "   printing (the file will not be a true eps format any more)",
    "P[{N|S}[{N|S}]] map center at north (south) pole instead of zenith",
    "   with label tops toward north (south) (default is north)",
    "Pl[-] include [not include] planets",
    "Pl{N|B}#[:#[:#]]  number of planetary positions next or before (default 0)",
    "   [:<time step>] for each new position / 1 day (default 1,",
    "    #h  for # / 1 hour, #m for time step in minutes)",
    "   [:<module>] for other bodies than Moon (default 1)",
    "PlT#[:#] <module> for displaying times by planets",
    "    (default 1, 0 means no times)",
    "   [:<module>] for displaying times for Moon (default as for planets)",
    "IP  include north poles of planets and their orbital planes",
    "IM[<name>] include map outlines and descriptions from <name>.dbf (def. Maps)",
    "IE  include perpendicular marks at each 30 degrees of ecliptics",
    "IB  include stars below horizon",
    "NI[B] do not include stars below horizon",
};

// LS and CS go through one reader, Read_Star_Text, so a change in the form of one changes the
// other as well. NDP is no separate option in the code: it is ND with one more switch set.
const std::vector<std::string_view> Page_4 = {
    "NB  do not draw picture borders (see above, switch b<char>[-])",
    "NE  do not draw equator",
    "ND[P]  do not print date [print parameters instead]",
    "NG  do not show geocentric Moon over horizon (just the topocentric one)",
    "NR  do not refract, neither consider extinction",
    "LS# labels of stars 0: nothing (default),1: HR numbers,..., 5: Names,... ",
    " (#:# for Hipparcos/Tycho input: starting column and length of label)",
    "LL# length of line segments / 1 degree (default 2)",
    "CS# comment stars - like LS, but just for the output file, default 5 (Name)",
    " (#:# for Hipparcos/Tycho input: starting column and length, default none).",
    " Record numbers are always present in the output file.",
    "CW# compose stars within # minutes into one fixed star (default 6,",
    "    for field radius below 12 degrees scaled down as 6*<radius of field>/12)",
    "CR[-] plot a central cross (default; do not when -)",
    "S:<char>[#] asks for marking stars having <char> as the beginning",
    "    of the field # (default field 9, named A) (for text input, # is column)",
};

// Parallaxes left out are taken from the one before, as Read_Stereo does it: S30 gives stars,
// planets and the Moon 30, while S30!50 gives the stars 30 and both planets and the Moon 50. SC
// and SM write the same shift percentage, 0 and 190, so the later of them decides.
const std::vector<std::string_view> Page_5 = {
    "S[#[!#[!#]][:#[:#]] Stereo view",
    "    screen parallax (/ some 1 mm) for 1000 mas stellar parallax",
    "    distance  (default 20)",
    "    ! screen parallax for planets at 0.1 AU distance (default the same)",
    "       ! and for the Moon at 30 Earth radii distance (default the same)",
    "           : % of standard shift of some 70 mm (default 100)",
    "              : nearer viewpoint then from the Earth / 1 AU (default 0,",
    "   just for Solar system bodies other than Moon, useful for cometary heads)",
    "SD[-] Show [do not show: default] distances of Solar system bodies",
    "SC[#|-|B|G|R#] Stereo view in colour, full width. Sets standard shift to 0.",
    "   # is green relative luminance / 1 % (default 75)",
    "   R# the same for red, - means gray stereo again,",
    "   B demands blue stars for the right eye, G resets them to green",
    "SM Stereo view -- Mirror reversed image left. Sets % of standard shift to 190.",
    "   (put the mirror between the images, put your right eye just a bit right",
    "   from the mirror plane, look right to the mirror by your left eye)",
    "HF hide faint stars within the bright ones (to preserve the bright ones)",
};

// The limits of R are not told here; Read_R checks them and names them in its refusal. The text
// after K is passed on whole to Read_Projection_Kind, so a new kind of projection needs a line
// here and a case there.
const std::vector<std::string_view> Page_6 = {
    "R#  vertical radius of the field / 1 degree (default 95 for plane or conus,",
    "   67 for cylinder as a projection surface, see below);",
    "   it is measured in the units which hold in the center",
    "   (away from center they hold just for the equidistant projection)",
    "K<string>[:<string>]  kind of geometry and surface:",
    "  E or 0     Equidistant from projection pole (default),",
    "  Conf or 1  Conformal (non-distorted angles),",
    "  G or 2     Gnomonic (central perspective)",
    "  P or A     to a Plane (Azimuthal, default)",
    "  Cyl or R or 3  to a Cylinder (the base grid will be Rectangular)",
    "  Cone[#]    to a Conus, normal to a line of sight at # degrees",
    "       of angular height (or absolute value of declination, default 60)",
    "  S          Stereographic: short for to a Plane, Conformal",
    "  U#         Undistorted parallel # degrees far from the central one",
    "       (for cylinders and cones using equidistant projection,",
    "       default half the R value)",
    "Ho[r] like K3 NIB; then default R33 and Y24 and undistorted height 28.5",
    "AA#  central astronomical azimuth / 1 degree (just for K=3, default 0)",
    "A#  central (geographical) azimuth / 1 degree (just for K=3, default 180)",
};

// TS, RA and the G map switch the planets off just when no PL, PL+ or PL- has been read; an
// explicit choice holds whatever the order of the items.
const std::vector<std::string_view> Page_7 = {
    "O[<name>][:<string>]  include objects from a database <name>.dbf (default obj)",
    "    containing <string> (default A) in field MAPS",
    "E[#] centers the map at this longitude of the ecliptic (default 90)",
    "    (sets also \"kR r67 ys50 m500 b-200\")",
    "G[#] centers the map at this galactic longitude (default 0)",
    "    (sets also \"kR r67 ys50 b-300\")",
    "X[P]# shift of X coordinate  / 1 degree [or % of vertical radius] (default 0)",
    "Y[P]#     (the same for Y coordinate)",
    "XS# side along X coordinate / 1 % of the screen (default 100)",
    "YS#       (the same for Y coordinate)",
    "Z#  is zenith extinction / 1 cmag (default 20) ",
    "RO# rotate anticlockwise / 1 degree (default 0)",
    "R-  do not turn descriptions with tops toward the map centre",
    "TS# sidereal time / 1 h (sets \"pl-\": do not show planets)",
    "RA# right ascension of the map pole (same as TS, but in degrees)",
    "De# declination of the map pole (same as F)",
    "C[{-|#}] Colurs and parallels will be [not: default] plotted",
    "   each # degrees (default 90; 5, 10 or 30 are good values)",
    "HC[{-|#}] Height circles      -         \"          - ",
};

// This page is not stored as written: With_Svga_Help takes the lines and returns the page, so what
// the reader sees is settled there. In GR# the 2 is a code and not a percentage, and Read_Grid
// tests for it before it treats the number as a brightness.
const std::vector<std::string_view> Page_8 = With_Svga_Help({
    "  For charts turnable or shiftable under a mask, two more options:",
    "Mo[-] [don't] display Months along the ecliptics marking midnight culmination",
    "Gr[-] [don't] make a Grid (an overlay or mask) for a map made with Mo option",
    "Gr{I|O}- don't display a inner/outer hour scale in that grid",
    "  A (S)VGA screen options:",
    "Gr# 2:Use just black and white for stars (instead of 16 degrees of gray)",
    "    5 to 100: % of the maximum white (default 60) for lines and texts",
});

// The sizes 150 and 850 and the part of 100 are set in Derive_Settings when no Q with a number was
// read. Q with just a small size derives its second part in Read_Queue.
const std::vector<std::string_view> Page_9 = {
    "  A large catalogue speed-up option:",
    "Q#[:#[:#]] Size of whole queueue, size of its part for compounding stars,",
    "  limit over the limiting faintness (parameter M) for the components / 1 cmag.",
    "  Default is 150:100:500 for the BSC (150:100:200 for HI or TY),",
    "          or 850:100:200 for PostScript output,",
    "  q0 gives quick draft processing, unsuitable for the final output.",
    "  (HF option, see above, reduces the queue to its second part, 100 by default)",
};

// A lone Q is the batch switch described here, while Q followed by a number is the queue option of
// the page before. Dispatch parts them by the length of the item: Read_Letter gets the first,
// Read_Queue the second.
const std::vector<std::string_view> Page_10 = {
    "If needed, three parameters for computing refraction can be added:",
    " PR  pressure / 1013.25 kPa (default 0.97)",
    " CT  Celsius air temperature / 1 K (default 10)",
    " RH  Relative humidity of the air / 1 % (default 70)",
    "Q  quit after making the map (batch mode, for generating PostScript output)",
    "@   file with any default parameters (other than further @);",
    "    default suffix is .cnf; on each line, text after %, & or # is a comment.",
    "    % or & can be also used to disable the rest of the command line.",
    "$   prefix for elements concering comets etc.",
    " ($? to see help, $h to append it to file Stellkart.hlp)",
    "$@  file with orbital elements; default suffix is .elm",
    "  Further paths:",
};

// Directories after LB and LE are taken from the item as typed, not from its upper-case copy,
// because letter case counts in path names on some systems.
const std::vector<std::string_view> Page_11 = {
    "LB<directories with the Bright Star Catalogue>",
    "   (default c:\\d\\j\\d\\stars;C:\\D\\BSC5\\;c:\\d\\stars\\bsc5;/home/kestrup/public_html/data;/home/guest/cats;g:\\cats )",
    "LE<directories with orbital elements and configuration files>",
    "   (default c:\\d\\sol_syst;c:\\d\\j\\d\\sol_syst;c:\\d\\stars;c:\\d\\stars\\atlas;/home/kestrup/public_html/data;/home/guest/cats;g:\\cats)",
    "",
    "no parameters are obligatory, ? gives this help",
};

// Options beyond the pages above, and what they change.
const std::vector<std::string_view> Page_12 = {
    "Further options (beyond the above):",
    "ND[P] the caption, in the top left corner of the map (not in HPGL output):",
    "   by default four lines: zone date and time with the zone offset (UT+h:mm),",
    "   UT date and time, longitude and latitude, faintness limit (M);",
    "   ND leaves it out, NDP puts the parameters of the program there instead,",
    "   in as many lines as the width of the picture needs",
    "wS<OuFile> writes the map as SVG into <OuFile> (default screen.svg)",
    "Constellations and the Milky Way (tables conlines, conbound, connames",
    " and milkyway.dbf, made by setup/map-tables.sh, looked for as with LE):",
    "CL[-] [don't] draw the figures of the constellations (lines from star to star)",
    "CB[-] [don't] draw the boundaries of the constellations (dashed)",
    "CN  names of constellations as abbreviations, CNL as Latin names, CN- none",
    "MW[#] outlines of the Milky Way, brightness steps 1 (faintest) to #",
    "   (default 1, at most 5); MW- or MW0 none",
};

}  // namespace

// The order of the list is the order on the screen and in the file. A new page has to be entered
// here as well as defined above, or it is neither shown nor written.
const std::vector<std::vector<std::string_view>>& Help_Pages() {
  // Built at the first call and kept to the end of the run, so the returned reference stays valid.
  // The vectors are copied, but the lines are views of string literals, which live as long as the
  // program. The first call must come after the pages above have been initialised, since it copies
  // them as they are at that moment.
  static const std::vector<std::vector<std::string_view>> pages = {
      Page_1, Page_2, Page_3, Page_4, Page_5, Page_6, Page_7, Page_8, Page_9, Page_10, Page_11, Page_12};
  return pages;
}

// An empty message goes straight to the pages. A message of one blank is not empty: the option
// readers pass it when a complaint already stands on the console, to get the prompt that keeps it
// in view.
void Show_Help(std::string_view message, int status) {
  // Done before the first console output, so that the text does not go out while a graphics screen
  // is open. The pointer is null when no hook has been set, hence the test.
  if (Close_Graphics_Hook != nullptr) Close_Graphics_Hook();
  if (!message.empty()) {
    Console_Line();
    Console_Bold_Line(message);
    Console_Line();
    // Quitting at this prompt has to carry the same status as quitting in the pager, or a refused
    // option could end the run as a success.
    if (Quit_At_Prompt(false)) Stop_Program(status);
  }
  // The pager gets the status because the run ends inside it. It must not return: nothing follows
  // it, and this function is declared [[noreturn]].
  Page_Help(Help_Pages(), status);
}

// Reached from the item H alone; HI, HC, HF and HO are other options and go to Read_H.
void Write_Help_File() {
  Text_File file;
  // Show_Help does not come back, so the loop below runs with an open file. The message is empty
  // because the complaint has been written by then.
  if (!Create_Output(file, "Stellkart.hlp")) Show_Help("", Exit_Failure);
  // Pages follow each other without a separator, so the file is the plain sequence of their lines.
  // Empty lines in it are those stored in the pages.
  for (const auto& page : Help_Pages())
    for (std::string_view line : page) Write_Line(file, line);
  // Closed by hand, since Stop_Program does not return and the normal end of this scope is never
  // reached. The success status then comes after the closing.
  Close_File(file);
  Stop_Program(Exit_Ok);
}
