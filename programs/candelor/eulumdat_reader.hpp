#pragma once
// The EULUMDAT reader: the published line layout, all five symmetry
// indicators, one or more lamp sets.
#include <string>
#include <string_view>

#include "programs/candelor/photometric.hpp"

// Reads the file's bytes into `data` and `header`. Comment lines (-ic) and
// messages are appended to `out`. Returns 0, or the exit status to stop with.
int Read_Eulumdat(std::string_view bytes, const std::string& name, const Reader_Options& options,
                  Photometric_Data& data, Eulumdat_Header& header, std::string& out);

// The number of C planes stored with intensities for symmetry `isym` and
// `mc` planes in all; -1 for an unknown indicator.
int Stored_Planes(int isym, int mc);
