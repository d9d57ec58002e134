#include "programs/stellkart/stars/star_images.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "catalog/dbase.hpp"
#include "catalog/stars.hpp"
#include "common/convert.hpp"
#include "plot/output_writer.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/map/map_options.hpp"

namespace {

constexpr int Text_Length = 15;          // of one star's label or comment text
constexpr int Variable_Amplitude = 50;   // cmag: above it both states are drawn
constexpr int Least_Parallax = 15;       // mas: smaller parallaxes give no shift
constexpr int Stereo_Offset = 11;        // device units added to both images
constexpr double Standard_Shift_Mm = 70; // between the images of a stereo pair
constexpr int Label_Gap = 16;            // device units between image and label

// The texts of an entry's stars: the comment (record numbers and CS
// texts), the label and whether a star carries the marking character.
struct Entry_Texts {
  std::string Comment;
  std::string Label;
  bool Marked = false;
};

// The field's text without its blanks in front and behind, cut to
// Text_Length; it stays valid until the next record is read.
std::string_view Field_Text(int field) {
  if (field <= 0) return {};
  std::string_view s = Field_Value(field);
  s = s.substr(std::min(s.find_first_not_of(' '), s.size()), Text_Limit);
  s = s.substr(0, s.find_last_not_of(' ') + 1);
  return s.substr(0, Text_Length);
}

void Append(std::string& joined, std::string_view piece, const char* separator) {
  if (piece.empty()) return;
  if (!joined.empty()) joined += separator;
  joined += piece;
}

bool Marked_Record(std::int32_t n, const Star_Image_Settings& s) {
  if (!s.Marking || s.Marking_Field <= 0) return false;
  if (s.Text_Input && !Read_Star(n, true)) return false;
  const std::string& field = Field_Value(s.Marking_Field);
  return !field.empty() && field[0] == s.Marking_Char;
}

Entry_Texts Collect_Texts(const Drawn_Entry& entry, const Star_Image_Settings& s) {
  Entry_Texts texts;
  const bool read = s.Label_Field > 0 || s.Comment_Field > 0 || (s.Marking && s.Marking_Field > 0);
  for (const std::int32_t n : entry.Records) {
    // The record number in six columns, as Int_Text (n, 6) gives it.
    if (!texts.Comment.empty()) texts.Comment += " + ";
    Append_Int(texts.Comment, n, 6);
    if (read) {
      // The catalogue fields of the star (for text input: its label columns).
      const bool got = Read_Star(n, !s.Text_Input);
      if (got && s.Comment_Field > 0) {
        texts.Comment += ' ';
        texts.Comment += Field_Text(s.Comment_Field);
      }
      if (got) Append(texts.Label, Field_Text(s.Label_Field), "+");
      texts.Marked = texts.Marked || Marked_Record(n, s);
    }
  }
  return texts;
}

// One image of a stereo pair, or the only one.
struct Image_Place {
  std::int32_t X = 0, Y = 0;
};

void Draw_Image(const Image_Place& at, int step, int size, std::int16_t angle, bool variable,
                const std::string& comment, const std::string& label) {
  Draw_Star(at.X, at.Y, static_cast<std::int16_t>(step), static_cast<std::int16_t>(size), angle, variable, comment);
  if (!label.empty())
    Draw_Label(at.X, at.Y, "", label, "", 'r', angle, static_cast<std::int16_t>(-(size + Label_Gap)), 0);
}

// Runs draw for each image of the pair (once without stereo), switching to
// the right eye's colour and the OR combination for the right image of a
// colour pair.
template <typename Draw>
void For_Each_Image(std::int32_t x, std::int32_t y, int parallax, const Star_Image_Settings& s, Draw draw) {
  if (!s.Stereo) {
    draw(Image_Place{x, y});
    return;
  }
  const int p = parallax < Least_Parallax ? 0 : parallax;
  const std::int32_t shift = s.Star_Parallax * p / 100;
  const std::int32_t column = x / 16 * 16;
  std::int32_t left = column + shift + Stereo_Offset;
  if (s.Mirror) left = Plot_Picture.Picture_Width - left;
  draw(Image_Place{left, y});
  const std::int32_t right = column + s.Separation - shift + Stereo_Offset;
  if (!Plot_Settings.Stereo_Colour) {
    draw(Image_Place{right, y});
    return;
  }
  const bool eye = Plot_Settings.Right_Eye_Pass, combine = Plot_Settings.Combine_Or;
  const bool eps = Takes_Postscript_Fragments();
  Plot_Settings.Right_Eye_Pass = true;
  Plot_Settings.Combine_Or = true;
  if (eps) Write_Raw("/pc {pcr} def pc ");
  draw(Image_Place{right, y});
  if (eps) Write_Raw("/pc {pcl} def pc ");
  Plot_Settings.Right_Eye_Pass = eye;
  Plot_Settings.Combine_Or = combine;
}

// The marking line through (S:<char>#), below (field 0) or above
// (negative field) an image.
void Draw_Marking(const Image_Place& at, int size, bool marked, const Star_Image_Settings& s) {
  if (!s.Marking) return;
  const std::int32_t reach = 2 * size;
  if (s.Marking_Field == 0)
    Draw_Line(at.X, at.Y, at.X, at.Y + reach);
  else if (s.Marking_Field < 0)
    Draw_Line(at.X, at.Y - reach, at.X, at.Y);
  else if (marked)
    Draw_Line(at.X, at.Y - reach, at.X, at.Y + reach);
}

// The images of the entry at one place; true when one was drawn.
bool Draw_Entry_At(std::int32_t x, std::int32_t y, const Queue_Entry& e, const Entry_Texts& texts,
                   const Star_Image_Settings& s) {
  const Star_Scale& scale = s.Scale;
  bool drawn = false;
  For_Each_Image(x, y, e.Parallax, s, [&](const Image_Place& at) {
    int size = e.Size;
    if (!e.Variable) {
      Draw_Image(at, Faintness_Step(scale, e.Mag), e.Size, e.Angle, false, texts.Comment, texts.Label);
      drawn = true;
    } else if (e.Mag2 - e.Mag > Variable_Amplitude) {
      Draw_Image(at, Faintness_Step(scale, e.Mag), e.Size, e.Angle, true, texts.Comment, texts.Label);
      drawn = true;
      if (e.Mag2 < s.Limit) {
        // The faint state inside the ring, OR-ed so that it leaves the ring whole.
        const bool combine = Plot_Settings.Combine_Or;
        Plot_Settings.Combine_Or = true;
        Draw_Star(at.X, at.Y, static_cast<std::int16_t>(Faintness_Step(scale, e.Mag2)), Star_Size(scale, e.Mag2),
                  e.Angle, false, "same as above");
        Plot_Settings.Combine_Or = combine;
      }
    } else {
      const int mean = (e.Mag + e.Mag2) / 2;
      if (mean >= s.Limit) return;
      size = Star_Size(scale, mean);
      Draw_Image(at, Faintness_Step(scale, mean), size, e.Angle, true, texts.Comment, texts.Label);
      drawn = true;
    }
    Draw_Marking(at, size, texts.Marked, s);
  });
  return drawn;
}

}  // namespace

Star_Image_Settings Map_Star_Image_Settings() {
  const Map_Options_Record& o = Map_Options;
  Star_Image_Settings s;
  s.Scale = Map_Star_Scale();
  s.Limit = o.Limit;
  s.Text_Input = Catalogue.Source != Catalogue_Source::Bsc;
  s.Label_Field = o.Label_Field;
  s.Comment_Field = o.Comment_Field;
  s.Marking = o.Marking;
  s.Marking_Char = o.Marking_Char;
  s.Marking_Field = o.Marking_Field;
  s.Stereo = o.Stereo;
  s.Mirror = o.Mirror;
  s.Star_Parallax = o.Star_Parallax;
  s.Separation = Round_Nearest(o.Shift_Percent / 100.0 * Standard_Shift_Mm / Plot_Picture.Unit_Mm);
  return s;
}

bool Draw_Queue_Entry(const Drawn_Entry& entry, const Star_Image_Settings& settings) {
  if (entry.Too_Faint) return false;
  const Entry_Texts texts = Collect_Texts(entry, settings);
  const Queue_Entry& e = entry.Image;
  bool drawn = Draw_Entry_At(e.X, e.Y, e, texts, settings);
  if (e.Has_Twin) drawn = Draw_Entry_At(e.Twin_X, e.Twin_Y, e, texts, settings) || drawn;
  return drawn;
}
