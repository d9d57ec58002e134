#include "programs/stellkart/layers/milky_way_pass.hpp"

#include "catalog/dbase.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/layers/sky_lines.hpp"

namespace {

constexpr char Missing_Line[] = " -- no outline of the Milky Way can be shown";
constexpr char Comment_Block[] =
    "\r\n% Milky Way outlines:\r\n% [ Format is:\r\n% (line segments from corner to corner) ]";

struct Corner_Fields {
  int Level = 0, Ring = 0, Ra2 = 0, De2 = 0;
};

constexpr Field_Name<Corner_Fields> Corner_Field_Names[] = {
    {"LEVEL", &Corner_Fields::Level}, {"RING", &Corner_Fields::Ring},
    {"RA2", &Corner_Fields::Ra2},     {"DE2", &Corner_Fields::De2}};

// One corner: joined to the last one when both belong to one outline of a
// step that is drawn.
void Trace_Corner(const Corner_Fields& f, int steps, Sky_Trace& trace, int& last_ring) {
  const int level = Field_Int(f.Level), ring = Field_Int(f.Ring);
  const double ra = Field_Real(f.Ra2), dec = Field_Real(f.De2);
  const bool drawn = level >= 1 && level <= steps;
  const bool joined = drawn && trace.Started && ring == last_ring;
  last_ring = drawn ? ring : 0;
  if (!drawn) {
    trace.Started = false;
  } else if (joined) {
    Trace_To(trace, ra, dec, Milky_Way_Piece, Line_Style::Solid);
  } else {
    Start_Trace(trace, ra, dec);
  }
}

}  // namespace

void Milky_Way_Pass(int steps) {
  if (steps <= 0 || !Open_Layer_Table(Milky_Way_Table, Missing_Line)) return;
  Write_Comment(Comment_Block);
  Corner_Fields fields;
  Look_Up_Fields(fields, Corner_Field_Names);
  Sky_Trace trace;
  int last_ring = 0;
  Walk_Layer_Table([&] { Trace_Corner(fields, steps, trace, last_ring); });
}
