#include "programs/stellkart/layers/constellation_lines.hpp"

#include "catalog/dbase.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/layers/sky_lines.hpp"

namespace {

struct Segment_Fields {
  int Ra_A = 0, De_A = 0, Ra_B = 0, De_B = 0;
};

constexpr Field_Name<Segment_Fields> Segment_Field_Names[] = {
    {"RA_A", &Segment_Fields::Ra_A}, {"DE_A", &Segment_Fields::De_A},
    {"RA_B", &Segment_Fields::Ra_B}, {"DE_B", &Segment_Fields::De_B}};

// What one of the two layers draws, and says.
struct Segment_Layer {
  const char* Table;
  const char* Missing_Line;
  const char* Comment_Block;
  double Piece;  // degrees; 0: one straight line
  Line_Style Style;
};

constexpr Segment_Layer Figures = {
    Figures_Table, " -- no constellation lines can be shown",
    "\r\n% Constellation figures:\r\n% [ Format is:\r\n% (line segments from star to star) ]", 0,
    Line_Style::Solid};
constexpr Segment_Layer Boundaries = {
    Boundaries_Table, " -- no constellation boundaries can be shown",
    "\r\n% Constellation boundaries:\r\n% [ Format is:\r\n% (dashes along the boundaries) ]", Boundary_Piece,
    Line_Style::Dashed};

void Draw_Segments(const Segment_Layer& layer) {
  if (!Open_Layer_Table(layer.Table, layer.Missing_Line)) return;
  Write_Comment(layer.Comment_Block);
  Segment_Fields fields;
  Look_Up_Fields(fields, Segment_Field_Names);
  // Records follow one another along the figures and boundaries: a
  // record that starts where the last one ended goes on from there.
  Sky_Trace trace;
  Walk_Layer_Table([&fields, &layer, &trace] {
    Trace_From(trace, Field_Real(fields.Ra_A), Field_Real(fields.De_A));
    if (trace.Started) Trace_To(trace, Field_Real(fields.Ra_B), Field_Real(fields.De_B), layer.Piece, layer.Style);
  });
}

}  // namespace

void Figures_Pass() { Draw_Segments(Figures); }

void Boundaries_Pass() { Draw_Segments(Boundaries); }
