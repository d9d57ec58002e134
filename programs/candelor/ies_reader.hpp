#pragma once
// The IESNA LM-63 reader (1986 files without a version line, LM-63-1991,
// -1995 and -2002; TILT=NONE and TILT=INCLUDE).
#include <string>
#include <string_view>

#include "programs/candelor/photometric.hpp"

// Reads the file's bytes into `data`. Comment lines (-ic) and messages are
// appended to `out`. Returns 0, or the exit status to stop with.
int Read_Ies(std::string_view bytes, const std::string& name, const Reader_Options& options,
             Photometric_Data& data, std::string& out);
