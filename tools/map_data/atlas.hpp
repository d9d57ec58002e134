#pragma once
// The minor-map table maps.dbf: the rectangles of the pages of an atlas,
// each given by its centre (RA2, DE2), its full width along the parallel
// through the centre (SX, degrees on the sky) and its height (SY, degrees),
// and the place of its page label relative to its corner (AX, AY).
//
// The example atlas tiles the whole sky with 7 declination bands of 180/7
// degrees, each cut into 24 zones of one hour of right ascension: 168 pages,
// numbered from the north pole southward and, within a band, eastward from
// 0 h. A user's own atlas can be written as a CSV file and turned into the
// table by the same builder.
#include <string>
#include <vector>

#include "tools/dbf_writer/dbf_writer.hpp"

struct Atlas_Page {
  std::string Page;  // the label
  double Ra = 0, De = 0;  // centre, degrees
  double Sx = 0, Sy = 0;  // full width (on the sky) and height, degrees
  double Ax = 0, Ay = 0;  // label offset from the corner, degrees
};

constexpr int Atlas_Bands = 7;
constexpr int Atlas_Zones = 24;

std::vector<Atlas_Page> Example_Atlas();

// Pages from CSV text: one page a line as "Page,RA2,DE2,SX,SY,AX,AY" (AX
// and AY may be left out and are then 0); blank lines, lines starting with
// "#" and a first line that starts with "Page" are skipped. False with a
// message naming the line when a line is no page.
bool Atlas_From_Csv(const std::string& text, std::vector<Atlas_Page>& pages, std::string& error);

Dbf_Table Atlas_Table(const std::vector<Atlas_Page>& pages);
