// make_examples: writes the example data sets of examples/ from the published field
// data in examples/data. Each data set is built the way the editors build one (wells,
// rate periods, observations, units and aquifer values through the document), checked
// like any edited data set, given the solution its test calls for, chosen as Match >
// Solution chooses it and fitted by Match > Automatic's engine from the program's own
// initial guess, and saved by the document's own writer, so that the examples always
// carry the current file format and open on a fitted solution.
//
//   make_examples <data folder> <output folder>
//
// The build runs it into the build tree; the core tests compare the committed
// examples with what it wrote.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

// Colours of the observation wells of one data set, in list order (0x00BBGGRR), so
// that the wells of a plot can be told apart.
constexpr COLORREF kWellColors[] = {0x0000FF, 0xFF0000, 0x008000, 0x800080};

// One time and value per line; '#' starts a comment line. Numbers are read with a
// decimal point whatever the locale.
std::vector<std::pair<double, double>> ReadTwoColumns(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::vector<std::pair<double, double>> points;
  std::string strLine;
  int nLine = 0;
  while (std::getline(in, strLine)) {
    ++nLine;
    const std::size_t nFirst = strLine.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos || strLine[nFirst] == '#') continue;
    double v[2] = {0.0, 0.0};
    const char* p = strLine.data() + nFirst;
    const char* pEnd = strLine.data() + strLine.size();
    for (double& d : v) {
      while (p < pEnd && (*p == ' ' || *p == '\t')) ++p;
      const auto [pNext, ec] = std::from_chars(p, pEnd, d);
      if (ec != std::errc())
        throw std::runtime_error(path.string() + ":" + std::to_string(nLine) + ": not a number");
      p = pNext;
    }
    points.emplace_back(v[0], v[1]);
  }
  if (points.empty()) throw std::runtime_error(path.string() + ": no data");
  return points;
}

// A silent UI whose Match > Automatic sheet runs the engine once on what the
// document hands it and answers OK.
class CFittingUi : public CRecordingUi {
public:
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override {
    m_bConverged = RunAutoMatch(rec);
    return true;
  }
  bool m_bConverged = false;
};

// A data set in the making: a document of its own with a silent UI and an empty
// profile, so that nothing of the user's preferences enters an example.
class CExampleBuilder {
public:
  CExampleBuilder(const fs::path& dataDir, int nTestType) : m_dataDir(dataDir) {
    m_doc.m_nTestType = nTestType;
  }

  CVeldDoc& Doc() { return m_doc; }

  void Annotate(const std::string& strTitle, const std::string& strLocation, const std::string& strTestWell,
                const std::string& strObsWell, const std::string& strNotes) {
    m_doc.m_strTitle = strTitle;
    m_doc.m_strLocation = strLocation;
    m_doc.m_strTestWell = strTestWell;
    m_doc.m_strObsWell = strObsWell;
    m_doc.m_strNotes = strNotes;
  }

  // Lengths in metres; rates in cubic metres per day and conductivities in metres per
  // day, as the literature gives them, whatever the time unit of the records.
  void SetUnits(const std::string& strTime) {
    static const std::string strMetres = "m", strRate = "cu. m/day", strConductivity = "m/day";
    m_doc.m_strLengthUnits = strMetres;
    m_doc.m_strTimeUnits = strTime;
    m_doc.m_strRateUnits = strRate;
    m_doc.m_strHyKUnits = strConductivity;
    m_doc.Units() = m_doc.WithDerivedStrings();
    m_doc.ComputeUnitFactors();
  }

  // A well at distance r east of the origin, where the pumped (or tested) well stands.
  CWell& AddWell(const std::string& strName, double r) {
    auto p = std::make_unique<CWell>(&m_ui, &m_profile);
    p->SetIndex(static_cast<int>(m_doc.m_wells.size()));
    p->SetTestType(m_doc.m_nTestType);
    p->SetName(strName);
    p->SetPosition(r, 0.0);
    m_doc.m_wells.push_back(std::move(p));
    return *m_doc.m_wells.back();
  }

  static void SetRates(CWell& w, const std::vector<std::pair<double, double>>& periods) {
    int i = 1;
    for (const auto& [t, Q] : periods)
      if (!w.AddRatePeriod(t, Q, i++)) throw std::runtime_error("rate period refused: " + w.GetName());
    w.ComputeRateRange();
    w.ScanRecovery();
  }

  // The records of the file as observations of weight 1. A head file (dSign -1) gives
  // drawdowns, the displacements of a pumping test, as the negative heads.
  void ReadObservations(CWell& w, const std::string& strFile, double dSign) {
    int i = 1;
    for (const auto& [t, v] : ReadTwoColumns(m_dataDir / strFile))
      if (!w.SetObservation(t, dSign * v, 1.0, i++))
        throw std::runtime_error("observation refused: " + strFile);
    w.ComputeObsRange();
  }

  // A fully penetrating well "PW" at the origin pumping Q from time 0, and fully
  // penetrating observation wells at their distances with the records of their files
  // (dSign as for ReadObservations). The thickness must be set first.
  struct ObservationFile {
    const char* pName;
    const char* pFile;
    double dDistance;
  };
  void AddConstantRateTest(double dRate, const std::vector<ObservationFile>& files, double dSign) {
    const double b = m_doc.m_dThickness;
    CWell& pw = AddWell("PW", 0.0);
    pw.SetScreen(0.0, b, 0.0, 0.0, 1.0, kFullPenetration);
    SetRates(pw, {{0.0, dRate}});
    for (const ObservationFile& f : files) {
      CWell& w = AddWell(f.pName, f.dDistance);
      w.SetScreen(0.0, b, 0.0, 0.0, 1.0, kFullPenetration);
      ReadObservations(w, f.pFile, dSign);
    }
  }

  // Distinct colours for the observed data and the curves of each observation well.
  void ColourObservationWells() {
    int k = 0;
    for (const auto& p : m_doc.m_wells) {
      if (p->GetObsCount() == 0) continue;
      const COLORREF clr = kWellColors[k++ % std::size(kWellColors)];
      p->SetObsSymbol(p->m_obsSymbol.strName, p->m_obsSymbol.strSizeName, p->m_obsSymbol.nThickness, clr,
                      p->m_obsSymbol.nCode, p->m_obsSymbol.nSizeCode);
      p->SetTypeCurveStyle(clr, p->m_typeCurve.nStyle, p->m_typeCurve.nThickness);
    }
  }

  // The solution of code nCode chosen as Match > Solution chooses it, and the
  // parameters flagged in bActive fitted from its initial guess as Match > Automatic
  // fits them. Each fit is the start of the next run until a run changes nothing:
  // one run stops on its iteration limit or tolerances and may not be at the minimum.
  void Fit(std::uint32_t nCode, const std::vector<int>& bActive) {
    ColourObservationWells();
    m_doc.CheckErrors();
    m_doc.ApplyChosenSolution(nCode, m_doc.GetSolutionCode());
    if (!m_doc.m_pSolution || m_doc.GetSolutionCode() != nCode)
      throw std::runtime_error("solution not found: " + m_doc.m_strTitle);
    for (int i = 1; i <= m_doc.m_nParamCount; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      m_doc.m_paramActive[i] = k < bActive.size() ? bActive[k] : 0;
    }
    m_doc.ApplySolutionToDocument(0, 0);
    m_doc.m_nMaxIterations = kMaxIterations;
    m_doc.m_nSensitivityMethod = 1;  // central differences
    for (int nRun = 0; nRun < kMaxRuns; ++nRun) {
      std::vector<double> before(m_doc.m_paramValues.Data(), m_doc.m_paramValues.Data() + kParamRecordSize);
      m_doc.OnMatchAutomatic();
      if (!m_ui.m_bConverged || !m_doc.m_bResultsValid)
        throw std::runtime_error("the fit did not converge: " + m_doc.m_strTitle);
      if (std::equal(before.begin(), before.end(), m_doc.m_paramValues.Data())) return;
    }
  }

  // The refresh every edit ends in, then the document's own save.
  void Save(const fs::path& path) {
    ColourObservationWells();
    m_doc.CheckErrors();
    // An example opens on its data, not on the Error Log that a new data set starts with.
    m_doc.m_nPlotType = 1;
    if (!m_doc.OnSaveDocument(path)) {
      std::string strWhy;
      for (const MessageRequest& rq : m_ui.Messages()) strWhy += " " + rq.strText;
      throw std::runtime_error("cannot save " + path.string() + ":" + strWhy);
    }
  }

private:
  static constexpr int kMaxIterations = 200;
  static constexpr int kMaxRuns = 5;

  fs::path m_dataDir;
  CFittingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
};

// The solutions the examples open with.
constexpr std::uint32_t kTheis = 0x10001;
constexpr std::uint32_t kTheisRecovery = 0x10004;
constexpr std::uint32_t kCooperBredehoeftPapadopulos = 0x10200;
constexpr std::uint32_t kHantushJacob = 0x20001;
constexpr std::uint32_t kNeuman = 0x30003;

constexpr const char* kFromKrusemanDeRidder = "Published field data (Kruseman & de Ridder).";

// Constant-rate test in a confined aquifer 7 m thick (18 to 25 m below surface);
// a fully penetrating well pumping 788 m3/d; piezometers at 30 m and 90 m.
void MakeOudeKorendijk(const fs::path& dataDir, const fs::path& out) {
  CExampleBuilder b(dataDir, kTestPumping);
  CVeldDoc& doc = b.Doc();
  b.Annotate("Oude Korendijk pumping test", "Oude Korendijk, the Netherlands", "PW", "H30, H90",
             kFromKrusemanDeRidder);
  b.SetUnits("min");
  doc.m_dThickness = 7.0;
  b.AddConstantRateTest(
      788.0, {{"H30", "oudekorendijk_h30.dat", 30.0}, {"H90", "oudekorendijk_h90.dat", 90.0}}, 1.0);
  b.Fit(kTheis, {1, 1});  // T and S
  b.Save(out / "oude_korendijk.vdr");
}

// Constant-rate test in a leaky aquifer 37 m thick (8 to 45 m below surface) under an
// 8 m aquitard; a fully penetrating well pumping 761 m3/d; piezometers at 30 to 120 m.
void MakeDalem(const fs::path& dataDir, const fs::path& out) {
  CExampleBuilder b(dataDir, kTestPumping);
  CVeldDoc& doc = b.Doc();
  b.Annotate("Dalem pumping test", "Dalem, the Netherlands", "PW", "P30, P60, P90, P120",
             kFromKrusemanDeRidder);
  b.SetUnits("day");
  doc.m_dThickness = 37.0;
  doc.m_dAquitardThickness1 = 8.0;
  b.AddConstantRateTest(761.0,
                        {{"P30", "dalem_p30.txt", 30.0},
                         {"P60", "dalem_p60.txt", 60.0},
                         {"P90", "dalem_p90.txt", 90.0},
                         {"P120", "dalem_p120.txt", 120.0}},
                        -1.0);
  b.Fit(kHantushJacob, {1, 1, 1});  // T, S and r/B
  b.Save(out / "dalem.vdr");
}

// Unconfined aquifer 21 m thick with delayed yield; the well, screened 10 to 21 m
// below the water table, pumped 873 m3/d for about 25 hours; two piezometers at 90 m,
// one at 3 m depth and one screened 12 to 19 m deep. The readings run to 1520 min
// with the drawdown still rising at the last of them: the pump ran through the whole
// record, which holds no recovery (a stop at 1500 min would make the last readings
// recovery readings that the fit then has to explain).
void MakeVennebulten(const fs::path& dataDir, const fs::path& out) {
  CExampleBuilder b(dataDir, kTestPumping);
  CVeldDoc& doc = b.Doc();
  b.Annotate("Vennebulten pumping test", "Vennebulten, the Netherlands", "PW", "Shallow, Deep",
             kFromKrusemanDeRidder);
  b.SetUnits("min");
  doc.m_dThickness = 21.0;
  CWell& pw = b.AddWell("PW", 0.0);
  pw.SetScreen(10.0, 21.0, 0.0, 0.0, 1.0, kPartialPenetration);
  CExampleBuilder::SetRates(pw, {{0.0, 873.0}});
  CWell& shallow = b.AddWell("Shallow", 90.0);
  shallow.SetScreen(3.0, 3.0, 3.0, 0.0, 1.0, kPiezometer);
  b.ReadObservations(shallow, "venne_shallow.txt", -1.0);
  CWell& deep = b.AddWell("Deep", 90.0);
  deep.SetScreen(12.0, 19.0, 0.0, 0.0, 1.0, kPartialPenetration);
  b.ReadObservations(deep, "venne_deep.txt", -1.0);
  b.Fit(kNeuman, {1, 1, 1, 1});  // T, S, Sy and beta
  b.Save(out / "vennebulten.vdr");
}

// Slug test in a confined aquifer 98 m thick (top 24 m below surface) through a fully
// open well with r(w) = r(c) = 0.076 m; a slug of 10.16 L, H0 = 0.56 m. The file holds
// the head change in the well, which is the displacement of a slug test.
void MakeDawsonville(const fs::path& dataDir, const fs::path& out) {
  constexpr double dRadius = 0.076;
  constexpr double dSlugVolume = 10.16e-3;  // cubic metres
  constexpr double dH0 = 0.56;
  CExampleBuilder b(dataDir, kTestSlug);
  CVeldDoc& doc = b.Doc();
  b.Annotate("Dawsonville slug test", "Dawsonville, Georgia, USA", "Test well", "Test well",
             "Published field data (Cooper, Bredehoeft & Papadopulos 1967).");
  b.SetUnits("day");
  doc.m_dThickness = 98.0;
  CWell& w = b.AddWell("Test well", 0.0);
  w.SetRadii(dRadius, dRadius, dRadius, 0.0, 0.0);
  w.SetSlugScreen(0.0, 98.0, 0.0);
  w.SetInitialDisplacement(dH0);
  // The rise that the slug volume gives in the casing.
  w.m_dExpectedInitialDisplacement = dSlugVolume / (std::numbers::pi * dRadius * dRadius);
  // The head of a confined aquifer stands at least at its top: the column reaches
  // from the bottom of the open interval to there at the least.
  w.SetStaticWaterColumn(98.0);
  b.ReadObservations(w, "dawsonville_slug.txt", 1.0);
  b.Fit(kCooperBredehoeftPapadopulos, {1, 1});  // T and S
  b.Save(out / "dawsonville.vdr");
}

// Pumping and recovery in the pumped well of a leaky aquifer 27 m thick (10 to 37 m
// below surface); r(w) = 0.155 m (taken for the casing too), 1848 m3/d for 20 minutes.
void MakeHardinxveld(const fs::path& dataDir, const fs::path& out) {
  constexpr double dRadius = 0.155;
  constexpr double dStopTime = 0.013889;  // days
  CExampleBuilder b(dataDir, kTestPumping);
  CVeldDoc& doc = b.Doc();
  b.Annotate("Hardinxveld-Giessendam pumping and recovery test", "Hardinxveld-Giessendam, the Netherlands",
             "PW", "PW", "Published field data.");
  b.SetUnits("day");
  doc.m_dThickness = 27.0;
  CWell& pw = b.AddWell("PW", 0.0);
  pw.SetRadii(dRadius, dRadius, dRadius, 0.0, 0.0);
  pw.SetScreen(0.0, 27.0, 0.0, 0.0, 1.0, kFullPenetration);
  // The pump stops after 20 minutes on the record's own clock, which counts days to
  // six decimals: the reading at 0.013889 d is the last one of the pumping, not a
  // recovery reading a hundredth of a second after the stop.
  CExampleBuilder::SetRates(pw, {{0.0, 1848.0}, {dStopTime, 0.0}});
  b.ReadObservations(pw, "recovery.txt", -1.0);
  b.Fit(kTheisRecovery, {1, 1});  // T and S/S'
  b.Save(out / "hardinxveld.vdr");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_examples <data folder> <output folder>\n");
    return 2;
  }
  const fs::path dataDir = argv[1];
  const fs::path out = argv[2];
  try {
    fs::create_directories(out);
    for (const auto& make : {MakeOudeKorendijk, MakeDalem, MakeVennebulten, MakeDawsonville, MakeHardinxveld})
      make(dataDir, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_examples: %s\n", e.what());
    return 1;
  }
  return 0;
}
