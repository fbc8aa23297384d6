#pragma once
// The shapes of the symbols that plot a well's observations.

#include "model/well.h"

namespace veld {

// The name of a symbol code: "square" 1, "cross" 2, "circle" 3, "triangle" 4, "diamond" 5;
// "square" for any other code.
const char* WellSymbolName(int nCode);
// The observed-data symbol of a well added at a position (0-based) of the well list: the
// five shapes in turn, so that wells added one after another can be told apart on a plot.
WellSymbol NewWellSymbol(int nPosition);

}  // namespace veld
