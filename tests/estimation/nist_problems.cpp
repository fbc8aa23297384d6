// Reading the NIST files and the models they name.

#include "nist_problems.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

namespace veld::test {

namespace {

using B = std::span<const double>;
using X = std::span<const double>;

double Sq(double v) {
  return v * v;
}

// Coefficients are read from b[1] to b[7], so b needs at least 8 elements; b[0] is never touched.
double Rational3(B b, double x) {  // Hahn1, Thurber
  return (b[1] + b[2] * x + b[3] * x * x + b[4] * x * x * x) /
         (1.0 + b[5] * x + b[6] * x * x + b[7] * x * x * x);
}
// A decaying exponential plus two bell-shaped peaks centred at b[4] and b[7]. The widths b[5] and
// b[8] are squared, so their sign has no effect, but neither may be zero.
double Gauss(B b, double x) {
  return b[1] * std::exp(-b[2] * x) + b[3] * std::exp(-Sq(x - b[4]) / Sq(b[5])) +
         b[6] * std::exp(-Sq(x - b[7]) / Sq(b[8]));
}
double Lanczos(B b, double x) {
  return b[1] * std::exp(-b[2] * x) + b[3] * std::exp(-b[4] * x) + b[5] * std::exp(-b[6] * x);
}
double Exponential(B b, double x) {
  return b[1] * (1.0 - std::exp(-b[2] * x));
}  // BoxBOD, Misra1a

// The map is built on the first call and lives until program exit, so iterators into it stay
// valid. Problems that share a formula, such as Gauss1 and Gauss3, differ only in their data
// files.
const std::map<std::string, CurveModel>& Models() {
  static const std::map<std::string, CurveModel> models = {
      {"BoxBOD", [](B b, X x) { return Exponential(b, x[0]); }},
      {"Chwirut2", [](B b, X x) { return std::exp(-b[1] * x[0]) / (b[2] + b[3] * x[0]); }},
      {"DanWood", [](B b, X x) { return b[1] * std::pow(x[0], b[2]); }},
      {"Eckerle4", [](B b, X x) { return b[1] / b[2] * std::exp(-0.5 * Sq((x[0] - b[3]) / b[2])); }},
      {"Gauss1", [](B b, X x) { return Gauss(b, x[0]); }},
      {"Gauss3", [](B b, X x) { return Gauss(b, x[0]); }},
      {"Hahn1", [](B b, X x) { return Rational3(b, x[0]); }},
      {"Kirby2",
       [](B b, X x) {
         // Quadratic over quadratic with five coefficients; Rational3 would read past b[5].
         return (b[1] + b[2] * x[0] + b[3] * x[0] * x[0]) / (1.0 + b[4] * x[0] + b[5] * x[0] * x[0]);
       }},
      {"Lanczos1", [](B b, X x) { return Lanczos(b, x[0]); }},
      {"Lanczos3", [](B b, X x) { return Lanczos(b, x[0]); }},
      {"MGH09",
       [](B b, X x) { return b[1] * (x[0] * x[0] + x[0] * b[2]) / (x[0] * x[0] + x[0] * b[3] + b[4]); }},
      {"MGH10", [](B b, X x) { return b[1] * std::exp(b[2] / (x[0] + b[3])); }},
      {"Misra1a", [](B b, X x) { return Exponential(b, x[0]); }},
      {"Misra1c", [](B b, X x) { return b[1] * (1.0 - 1.0 / std::sqrt(1.0 + 2.0 * b[2] * x[0])); }},
      {"Nelson", [](B b, X x) { return b[1] - b[2] * x[0] * std::exp(-b[3] * x[1]); }},
      {"Rat42", [](B b, X x) { return b[1] / (1.0 + std::exp(b[2] - b[3] * x[0])); }},
      {"Roszman1",
       [](B b, X x) { return b[1] - b[2] * x[0] - std::atan(b[3] / (x[0] - b[4])) / std::numbers::pi; }},
      {"Thurber", [](B b, X x) { return Rational3(b, x[0]); }},
  };
  return models;
}

}  // namespace

NistProblem LoadNistProblem(const std::string& strName) {
  NistProblem p;
  const auto it = Models().find(strName);
  std::ifstream in(std::string(VELD_TEST_DATA_DIR) + "/nist/" + strName + ".dat");
  // An unknown name and an unopenable file both return here, before strName is set.
  if (it == Models().end() || !in) return p;
  p.model = it->second;
  // The dummy element 0 makes the first push_back land at index 1, matching b[1] in the models.
  p.start1 = p.start2 = p.certified = {0.0};
  std::string line;
  bool bData = false;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string first;
    ls >> first;
    if (bData) {
      std::vector<double> v;
      double d;
      // The row is parsed again from its start because ls has already consumed the first column.
      std::istringstream vs(line);
      while (vs >> d) v.push_back(d);
      // Skips blank lines and rows without a predictor.
      if (v.size() < 2) continue;
      p.y.push_back(strName == "Nelson" ? std::log(v[0]) : v[0]);
      p.x.emplace_back(v.begin() + 1, v.end());
    } else if (first.size() >= 2 && first[0] == 'b' && std::isdigit(static_cast<unsigned char>(first[1]))) {
      std::string eq;
      double s1, s2, c;
      // For "b1 = 2 3 2.5", eq takes the "=" and the numbers go to start1, start2 and certified;
      // later columns are ignored. Lines that don't fit this shape add nothing.
      if (ls >> eq >> s1 >> s2 >> c) {
        p.start1.push_back(s1);
        p.start2.push_back(s2);
        p.certified.push_back(c);
      }
    } else if (line.find("Residual Sum of Squares:") != std::string::npos) {
      p.dCertifiedRss = std::stod(line.substr(line.find(':') + 1));
    } else if (first == "Data:" && line.find('y') != std::string::npos &&
               line.find('x') != std::string::npos && line.find("Response") == std::string::npos &&
               line.find("Predictor") == std::string::npos) {
      // From here on each line is treated as a data row.
      bData = true;
    }
  }
  p.strName = strName;
  return p;
}

double AgreeingDigits(double x, double c) {
  if (x == c) return 15.0;
  // With c = 0 there is no relative error, so the absolute one is used.
  const double rel = c != 0.0 ? std::fabs(x - c) / std::fabs(c) : std::fabs(x);
  // There is no lower bound: x = 1.001, c = 1 gives about 3, but x = 11, c = 1 gives -1.
  return std::min(15.0, -std::log10(rel));
}

}  // namespace veld::test
