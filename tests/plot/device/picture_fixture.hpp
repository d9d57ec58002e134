#pragma once
// Draws into a real output file through the plot device (batch build: the
// null screen) and reads the file back, split into lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"
#include "tests/file_text.hpp"

class Picture_Test : public testing::Test {
 protected:
  void SetUp() override {
    Plot_Settings = Plot_Settings_Record{};
    Plot_Settings.Program_Name = "Stellkart";
    file_ = (std::filesystem::temp_directory_path() /
             ("plot_test_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    Init_Star_Tables();
  }
  void TearDown() override { std::remove(file_.c_str()); }

  // The whole file written by one picture of the given kind.
  std::string Draw(Output_File_Kind kind, const std::function<void()>& draw,
                   std::uint8_t x_percent = 100, std::uint8_t y_percent = 100) {
    Plot_Settings.Output_Kind = kind;
    Plot_Settings.Output_Name = file_;
    Open_Picture(x_percent, y_percent);
    draw();
    Close_Picture();
    return Read_Whole(file_);
  }

  std::vector<std::string> Lines(Output_File_Kind kind, const std::function<void()>& draw,
                                 std::uint8_t x_percent = 100, std::uint8_t y_percent = 100) {
    return Crlf_Lines(Draw(kind, draw, x_percent, y_percent));
  }

  // The painting lines: what stands between the two marker comments (as
  // the kind writes a comment line).
  std::vector<std::string> Painted(Output_File_Kind kind, const std::function<void()>& draw) {
    Plot_Settings.Border_Style = ' ';
    const auto all = Lines(kind, [&] {
      Write_Comment("<<");
      draw();
      Write_Comment(">>");
    });
    const bool svg = kind == Output_File_Kind::Svg;
    const std::string open = svg ? "<!-- << -->" : "% <<", close = svg ? "<!-- >> -->" : "% >>";
    std::vector<std::string> painted;
    bool inside = false;
    for (const std::string& line : all) {
      if (line == close) break;
      if (inside) painted.push_back(line);
      if (line == open) inside = true;
    }
    return painted;
  }

  std::string file_;
};

using Lines_List = std::vector<std::string>;
