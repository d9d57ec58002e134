#pragma once
// The almost-IES copy of a EULUMDAT file (-ei): an LM-63-1995 layout
// whose data lines may be longer than the 132 characters that format
// allows.
#include <string>

#include "programs/candelor/photometric.hpp"

// The copy's whole text with CR LF line ends.
std::string Almost_Ies_Text(const Eulumdat_Header& header, const Photometric_Data& data,
                            const std::string& input_name);
// The default name of the copy: the input's directory and name with ".ies".
std::string Default_Copy_Name(const std::string& input_name);
