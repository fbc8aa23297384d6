// The data set's annotation, aquifer, image-well, mound, slug-test, solution, match,
// grid-export and family records through the whole data-set file: every stored field
// gets a value of its own, and the record read back is compared as a whole, so that a
// field written into another's place shows even where the two share a default.

#include <gtest/gtest.h>

#include <string>

#include "model/record_round_trip.h"
#include "solutions/solution_base.h"

namespace record_round_trip_records_test {  // its own names: batched with other test files

using namespace veld;

// The names of the fields in which two records differ, for the failure message.
template <class R>
void DifferingFields(std::string&, const R&, const R&) {}
template <class R, class M, class... Rest>
void DifferingFields(std::string& strOut, const R& a, const R& b, const char* pszName, M R::*pField,
                     Rest... rest) {
  if (!(a.*pField == b.*pField)) strOut += std::string(" ") + pszName;
  DifferingFields(strOut, a, b, rest...);
}
#define RT_FIELD(R, m) #m, &R::m

template <class R, class... Fields>
void ExpectSameRecord(const R& read, const R& written, Fields... fields) {
  std::string strDiffering;
  DifferingFields(strDiffering, read, written, fields...);
  EXPECT_TRUE(read == written) << "fields read back otherwise:" << strDiffering;
}

class RecordRoundTrip : public ::testing::Test {
protected:
  CStandaloneDoc m_written;
  CVeldDoc& Doc() { return m_written.doc; }
};

TEST_F(RecordRoundTrip, AnnotationsComeBackWhole) {
  Doc().Annotations() = {"Title", "Company",    "Client",
                         "P-7",   "Location",   "TW-1",
                         "OW-2",  "2024-05-01", "End notes\nof two lines"};
  const auto pRead = WriteAndReadBack(Doc());
  using R = AnnotationsRecord;
  ExpectSameRecord(pRead->doc.Annotations(), Doc().Annotations(), RT_FIELD(R, m_strTitle),
                   RT_FIELD(R, m_strCompany), RT_FIELD(R, m_strClient), RT_FIELD(R, m_strProjNo),
                   RT_FIELD(R, m_strLocation), RT_FIELD(R, m_strTestWell), RT_FIELD(R, m_strObsWell),
                   RT_FIELD(R, m_strTestDate), RT_FIELD(R, m_strNotes));
}

TEST_F(RecordRoundTrip, AquiferValuesComeBackWhole) {
  Doc().Aquifer() = {12.5, 0.25, 2.5, 3.5, 4.5, 5.5, 6.5, 30.0, 7.5, 8.5, 9.5};
  const auto pRead = WriteAndReadBack(Doc());
  using R = AquiferValues;
  ExpectSameRecord(pRead->doc.Aquifer(), Doc().Aquifer(), RT_FIELD(R, m_dThickness),
                   RT_FIELD(R, m_dAnisotropy), RT_FIELD(R, m_dSlabThickness), RT_FIELD(R, m_dSphereDiameter),
                   RT_FIELD(R, m_dFractureLength), RT_FIELD(R, m_dFractureRadius),
                   RT_FIELD(R, m_dFractureDepth), RT_FIELD(R, m_dWedgeAngle), RT_FIELD(R, m_dTrenchLength),
                   RT_FIELD(R, m_dAquitardThickness1), RT_FIELD(R, m_dAquitardThickness2));
}

// The file keeps the reflection count alone; tolerance, limit and the strip come from the
// profile, so the reader gives back a new document's values for them.
TEST_F(RecordRoundTrip, ImageWellSettingsComeBackWhole) {
  Doc().m_nMaxReflections = 7;
  const auto pRead = WriteAndReadBack(Doc());
  using R = ImageWellSettings;
  ExpectSameRecord(pRead->doc.ImageWells(), Doc().ImageWells(), RT_FIELD(R, m_dImageTolerance),
                   RT_FIELD(R, m_nReflectionLimit), RT_FIELD(R, m_nMaxReflections),
                   RT_FIELD(R, m_bUseMaxReflections), RT_FIELD(R, m_dStripXL), RT_FIELD(R, m_dStripW));
}

// The file keeps the aquifer, area and time values; the boundary switch, tolerance and
// limit come from the profile (a new document's values).
TEST_F(RecordRoundTrip, MoundSettingsComeBackWhole) {
  MoundSettings& m = Doc().Mound();
  m.m_dMoundK = 2.5, m.m_dMoundSy = 0.15, m.m_dMoundB = 12.0, m.m_dMoundW = 0.02;
  m.m_dMoundX = 15.0, m.m_dMoundY = -25.0, m.m_dMoundR = 35.0, m.m_dMoundXL = 45.0;
  m.m_dMoundYL = 55.0, m.m_dMoundT0 = 65.0;
  const auto pRead = WriteAndReadBack(Doc());
  using R = MoundSettings;
  ExpectSameRecord(pRead->doc.Mound(), m, RT_FIELD(R, m_dMoundK), RT_FIELD(R, m_dMoundSy),
                   RT_FIELD(R, m_dMoundB), RT_FIELD(R, m_dMoundW), RT_FIELD(R, m_dMoundX),
                   RT_FIELD(R, m_dMoundY), RT_FIELD(R, m_dMoundR), RT_FIELD(R, m_dMoundXL),
                   RT_FIELD(R, m_dMoundYL), RT_FIELD(R, m_dMoundT0), RT_FIELD(R, m_bMoundBoundaries),
                   RT_FIELD(R, m_dMoundTolerance), RT_FIELD(R, m_nMoundReflectionLimit));
}

TEST_F(RecordRoundTrip, SlugValuesComeBackWhole) {
  Doc().Slug() = {1.5, 0.25, 0.35, 0.45, 5.5, 6.5, 0.3, 7.5, {1, 2, 0}, 1.1e-6, 9.75};
  const auto pRead = WriteAndReadBack(Doc());
  using R = SlugValues;
  ExpectSameRecord(
      pRead->doc.Slug(), Doc().Slug(), RT_FIELD(R, m_dSlugH0), RT_FIELD(R, m_dSlugCasingRadius),
      RT_FIELD(R, m_dSlugWellRadius), RT_FIELD(R, m_dSlugSkinRadius), RT_FIELD(R, m_dSlugScreenLength),
      RT_FIELD(R, m_dSlugScreenBottom), RT_FIELD(R, m_dSlugDepth), RT_FIELD(R, m_dSlugStaticColumn),
      RT_FIELD(R, m_slugCorrections), RT_FIELD(R, m_dKinematicViscosity), RT_FIELD(R, m_dGravity));
}

// The sections keep no grid-file name of their own (the plan's is the file's).
TEST_F(RecordRoundTrip, GridExportSettingsComeBackWhole) {
  GridExportSettings& g = Doc().GridExport();
  g.m_strContourLevels = "levels.lvl";
  g.m_strPostingData = "wells.bln";
  g.m_bGridSlice = 2;
  g.m_bRunSurfer = 1;
  g.m_nGridPlotType = 3;
  g.m_gridPlan = {"plan.grd", -10.0, -20.0, 30.0, 40.0, 21, 31, 1.5, 2.5, 0.0, 3.5};
  g.m_gridXZ = {"", -11.0, -21.0, 31.0, 41.0, 22, 32, 0.0, 1.0, 4.5, 5.5};
  g.m_gridYZ = {"", -12.0, -22.0, 32.0, 42.0, 23, 33, 0.0, 1.0, 6.5, 7.5};
  const auto pRead = WriteAndReadBack(Doc());
  using R = GridExportSettings;
  ExpectSameRecord(pRead->doc.GridExport(), g, RT_FIELD(R, m_strContourLevels), RT_FIELD(R, m_strPostingData),
                   RT_FIELD(R, m_bGridSlice), RT_FIELD(R, m_bRunSurfer), RT_FIELD(R, m_nGridPlotType),
                   RT_FIELD(R, m_gridPlan), RT_FIELD(R, m_gridXZ), RT_FIELD(R, m_gridYZ));
}

TEST_F(RecordRoundTrip, FamilyListsComeBackWhole) {
  for (std::size_t k = 0; k < Doc().m_familyLists.size(); ++k)
    Doc().m_familyLists[k] = {0.5 + static_cast<double>(k), 100.0 + static_cast<double>(k)};
  Doc().m_familyLists[4].push_back(7.25);
  const auto pRead = WriteAndReadBack(Doc());
  for (std::size_t k = 0; k < Doc().m_familyLists.size(); ++k)
    EXPECT_EQ(pRead->doc.m_familyLists[k], Doc().m_familyLists[k]) << "list " << k + 1;
  EXPECT_TRUE(pRead->doc.Families() == Doc().Families());
}

// The file keeps the chosen flag and the code; the names and capabilities come from the
// solution the reader selects again.
TEST_F(RecordRoundTrip, SolutionSelectionComesBackWhole) {
  const CSolutionBase* pChosen = nullptr;
  for (int i = 0; i < Doc().m_solutions.GetSize() && !pChosen; ++i)
    if (const CSolutionBase* p = Doc().m_solutions[i]; p && p->m_bListed) pChosen = p;
  ASSERT_NE(pChosen, nullptr);
  Doc().ApplyChosenSolution(pChosen->GetCode(), 0);
  ASSERT_EQ(Doc().m_bSolutionChosen, 1);
  const auto pRead = WriteAndReadBack(Doc());
  using R = SolutionSelection;
  ExpectSameRecord(pRead->doc.Selection(), Doc().Selection(), RT_FIELD(R, m_bSolutionChosen),
                   RT_FIELD(R, m_nSolutionGroup), RT_FIELD(R, m_nSolutionIndex),
                   RT_FIELD(R, m_strAquiferType), RT_FIELD(R, m_strSolutionName),
                   RT_FIELD(R, m_strSolutionTitle), RT_FIELD(R, m_bCompositeAvailable),
                   RT_FIELD(R, m_bRecoveryAllowed), RT_FIELD(R, m_bImageWells), RT_FIELD(R, m_bWellLoss),
                   RT_FIELD(R, m_bFirstObsWellOnly));
}

// The file keeps partial penetration, multiple wells and the selected option; the
// others last for the session (a new document's values come back).
TEST_F(RecordRoundTrip, MatchOptionsComeBackWhole) {
  Doc().m_bPartialPenetration = 1;
  Doc().m_bMultipleWells = 1;
  Doc().m_nSelectedOption = 3;
  const auto pRead = WriteAndReadBack(Doc());
  using R = MatchOptions;
  ExpectSameRecord(pRead->doc.Matching(), Doc().Matching(), RT_FIELD(R, m_nSelectedOption),
                   RT_FIELD(R, m_bPartialPenetration), RT_FIELD(R, m_bMultipleWells),
                   RT_FIELD(R, m_bActiveTypeCurves), RT_FIELD(R, m_nTypeAB),
                   RT_FIELD(R, m_bOneClickMatching));
}

}  // namespace record_round_trip_records_test
