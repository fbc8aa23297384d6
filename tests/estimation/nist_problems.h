#pragma once
// The NIST StRD nonlinear regression problems of tests/data/nist: the files as NIST
// publishes them, read into the certified values and a CCurveProblem.

#include <string>
#include <vector>

#include "curve_problem.h"

namespace veld::test {

struct NistProblem {
  std::string strName;
  std::vector<double> start1, start2, certified;  // 1-based, element 0 unused
  double dCertifiedRss = 0.0;
  std::vector<std::vector<double>> x;  // predictors of each observation
  std::vector<double> y;               // response (ln y for Nelson, whose model is for ln y)
  CurveModel model;
};

// Reads tests/data/nist/<name>.dat; an empty name on failure.
NistProblem LoadNistProblem(const std::string& strName);

// Significant digits of agreement: -log10(|x - c| / |c|), capped at 15.
double AgreeingDigits(double x, double c);

}  // namespace veld::test
