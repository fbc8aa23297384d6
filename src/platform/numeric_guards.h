#pragma once
// Numerical guards shared by the numerics, the solutions and the model. One home
// for each floor, cap and sentinel so that a change shows up in one review.

namespace veld {

inline constexpr double kTiny = 2.220446e-16;      // floor for dimensionless results and divisors
inline constexpr double kMaxExpArg = 708.0;        // largest argument handed to exp()
inline constexpr double kUnderflowExpArg = 746.0;  // exp(-x) is 0 in double beyond this x
inline constexpr double kTanhOne = 50.0;           // tanh(x) is taken as 1 above this
inline constexpr double kDblMin = 2.2250738585072014e-308;

// Special functions (numerics/special_functions.h)
inline constexpr double kWellFunctionTiny = 1e-100;  // W(u) and W(u, r/B) beyond kWellFunctionMaxU
inline constexpr double kWellFunctionMaxU = 70.0;    // largest u the well functions evaluate
inline constexpr int kLeakyMaxTerms = 30;            // terms of the leaky well series after the first
inline constexpr double kErfMaxSquare = 700.0;       // x*x above this: erf(x) = +-1
inline constexpr double kBesselOverflow = 1.79e308;  // "infinite" Bessel value (I overflow, K at x <= 0)
inline constexpr double kGammaOverflow = 1.7976931348623157e308;  // gamma at its poles and beyond range
inline constexpr double kIntegralK0Limit = 20.0;     // integral of K0 taken as pi/2 from here on
inline constexpr int kBesselKnuMaxTerms = 100000;    // cap on the backward recurrence (never reached by finite x)

// Well data (model/well.h)
inline constexpr double kEmptyRangeLow = 1e30;    // minimum of a range that holds no value yet
inline constexpr double kEmptyRangeHigh = -1e30;  // maximum of a range that holds no value yet

// Integrands, tables and linear algebra (numerics/integrands.h, numerics/linear_algebra.h)
inline constexpr double kMinExpArg = -1021.0;        // exponent floor of the vertical-fracture kernel
inline constexpr double kSingularPivot = 1e-13;      // LU pivot / largest element of its row: below, singular

// Plot engine (gui/views/xy_plot.h)
inline constexpr int kDeviceCoordMin = -32768;        // device coordinates are limited to 16 bits, as the
inline constexpr int kDeviceCoordMax = 32767;         // mouse code and the metafile writers expect
inline constexpr double kAxisLimitCap = 1e300;        // a linear axis limit beyond this is taken as this
inline constexpr double kLogAxisFallbackDecades = 3;  // a log axis missing one positive limit spans this many decades
inline constexpr double kTickLabelZeroRatio = 1e-12;  // a tick value this small against the axis extent is 0
inline constexpr int kMaxAxisIntervals = 1000;        // major intervals an axis draws at most
inline constexpr int kMaxMinorTicks = 100;            // minor subdivisions per major interval at most

}  // namespace veld
