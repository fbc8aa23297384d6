#pragma once
// Parameter rows that many solution tables share, so each is written once.

#include "solutions/solution_base.h"
#include "solutions/solution_params.h"

namespace veld {

// T and S lead the tables of the pumping-test solutions.
inline constexpr ParamRow kParamRowT = {
    kSlotTransmissivity, 48, kKindTransmissivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity};
inline constexpr ParamRow kParamRowS = {
    kSlotStorativity, 49, kKindDimensionless, 1e-20, 1.0, &CSolutionBase::m_dStorativity};
inline constexpr ParamRow kParamRowSy = {
    kSlotSpecificYield, 50, kKindDimensionless, 1e-10, 1.0, &CSolutionBase::m_dSpecificYield};
// S shown per unit thickness as Ss (the fractured-aquifer tables).
inline constexpr ParamRow kParamRowSs = {
    kSlotStorativity, 58, kKindPerLength, 1e-20, 1.0, &CSolutionBase::m_dStorativity};
// The aquifer's vertical anisotropy and saturated thickness of the partial-penetration terms.
inline constexpr ParamRow kParamRowKzKr = {kSlotKzKr, 51,  kKindDimensionless,
                                           1e-5,      1.0, &CSolutionBase::m_dAnisotropy};
inline constexpr ParamRow kParamRowB = {kSlotThickness, 72,   kKindLength,
                                        1e-5,           1e10, &CSolutionBase::m_dThickness};
// The well losses of the step-drawdown tests; the skin's limits differ by family.
inline constexpr ParamRow kParamRowC = {
    kSlotWellLossC, 74, kKindWellLoss, 0.0, 1e5, &CSolutionBase::m_dWellLossC};
inline constexpr ParamRow kParamRowP = {
    kSlotWellLossP, 75, kKindDimensionless, 1.0, 5.0, &CSolutionBase::m_dWellLossP};

}  // namespace veld
