#include "programs/stellkart/map_status.hpp"

#include "plot/graph/graph.hpp"

void Write_Status_Text(int x, std::string_view text, int colour) {
  Graph_Text_Settings saved;
  Graph_Get_Text_Settings(saved);
  const int drawing_colour = Graph_Colour();
  Graph_Text_Justify(Graph_Left_Text, Graph_Bottom_Text);
  Graph_Set_Colour(colour);
  Graph_Move_To(x, Graph_Max_Y() - 1);
  Graph_Out_Text(text);
  Graph_Set_Colour(drawing_colour);
  Graph_Text_Justify(saved.horizontal, saved.vertical);
}
