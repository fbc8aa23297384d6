#pragma once
// A colour as the files and settings of the program hold it.

#include <cstdint>

namespace veld {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

}  // namespace veld
