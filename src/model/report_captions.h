#pragma once
// The captions of the Report and Diagnostics pages and of the printed plot legends
// in English, French, Italian and German, chosen by the process-wide language index
// ("Settings"/"Language"). Everything else the pages print is English.

#include <string>

namespace veld {

inline constexpr int kCaptionRows = 93;
inline constexpr int kLanguageCount = 4;
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageFrench = 1;
inline constexpr int kLanguageItalian = 2;
inline constexpr int kLanguageGerman = 3;

// Caption rows the pages name.
enum CaptionRow : int {
  kCapDataSet = 5,
  kCapDate = 6,
  kCapTime = 7,
  kCapProjectInformation = 8,
  kCapProject = 3,
  kCapLocation = 4,
  kCapCompany = 9,
  kCapClient = 10,
  kCapTestDate = 11,
  kCapTestWell = 12,
  kCapAquiferData = 14,
  kCapSaturatedThickness = 15,
  kCapAnisotropy = 16,
  kCapAquitardUpper = 17,
  kCapAquitardLower = 18,
  kCapSlabBlock = 19,
  kCapSphereBlock = 20,
  kCapFractureLength = 21,
  kCapFractureRadius = 22,
  kCapTrenchLength = 23,
  kCapInitialDisplacement = 28,
  kCapCasingRadius = 30,
  kCapWellRadius = 31,
  kCapSkinRadius = 32,
  kCapScreenLength = 33,
  kCapPenetrationDepth = 34,
  kCapGravelPackPorosity = 35,
  kCapSolution = 36,
  kCapAquiferModel = 37,
  kCapSolutionMethod = 38,
  kCapStepTestModel = 39,
  kCapTimeColumn = 40,
  kCapDiagnosticStatistics = 42,
  kCapEstimatedParameters = 43,
  kCapParameter = 44,
  kCapEstimate = 45,
  kCapStdError = 46,
  kCapParameterCorrelations = 47,
  kCapResidualStatistics = 48,
  kCapForWeightedResiduals = 49,
  kCapSumOfSquares = 50,
  kCapVariance = 51,
  kCapStdDeviation = 52,
  kCapMean = 53,
  kCapResidualCount = 54,
  kCapEstimateCount = 55,
  kCapTitle = 56,
  kCapPumpingWellData = 57,
  kCapPumpingWellCount = 58,
  kCapPumpingWellNo = 59,
  kCapXLocation = 60,
  kCapYLocation = 61,
  kCapFullyPenetrating = 62,
  kCapPartiallyPenetrating = 63,
  kCapHorizontalWell = 64,
  kCapScreenTop = 65,
  kCapScreenBottom = 66,
  kCapPumpingPeriodCount = 67,
  kCapPumpingPeriodData = 68,
  kCapRateColumn = 69,
  kCapObservationWellData = 70,
  kCapObservationWellCount = 71,
  kCapRadialDistance = 72,
  kCapSlugTestWellData = 73,
  kCapObservationWellNo = 74,
  kCapPiezometer = 75,
  kCapPiezometerDepth = 76,
  kCapConstantHead = 77,
  kCapObservationCount = 78,
  kCapObservationData = 79,
  kCapDisplacementColumn = 80,
  kCapDisplacementUpper = 81,  // an upper heading line above row 80; empty but in French
  kCapCorrectedRadiusBouwerRice = 82,
  kCapCorrectedRadiusButler = 83,
  kCapPumpingTest = 85,
  kCapConstantHeadTest = 86,
  kCapSlugTest = 87,
  kCapVisualResults = 88,
  kCapAutomaticResults = 89,
  kCapStepTestResults = 90,
  kCapWellEfficiency = 91,
  kCapNotes = 92,
};

// The language index that is safe to use: one outside 0..3 (the profile may hold any
// number) counts as English.
int CheckedLanguage(int nLanguage);

// The text of a caption row in a language (English for a language out of range); an
// empty text for a row without text or out of range.
const std::string& ReportCaption(int nRow, int nLanguage);

// "English", "French", "Italian", "German" by index; empty out of range.
const std::string& LanguageName(int nLanguage);

// The index of a language name (exact, case-sensitive, in index order); nCurrent when
// the name is none of the four. The language page of the report format keeps the
// chosen name and turns it back into an index with this.
int LanguageIndexFromName(const std::string& strName, int nCurrent);

}  // namespace veld
