// The KGS model (Hyder et al. 1994) against Talbot inversions computed apart from the
// library (tests/data/solutions/gen_kgs_reference.py and gen_slug_reference.py): its fully
// penetrating limit, Cooper, Bredehoeft and Papadopulos (1967) at the test well and at an
// observation well, and the partially penetrating series in confined and unconfined
// aquifers. The skin formulas reduce to the plain ones when the skin zone has the
// formation's properties.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "fake_host.h"
#include "model/solution_catalogue.h"
#include "numerics/reference_table.h"
#include "solutions/slug_test_well.h"
#include "solutions/sol_hyder1994.h"

using namespace veld;
using test::SlugTestWell;

namespace {

std::vector<test::ReferenceRow> SlugTable(const char* pName) {
  return test::ReadReferenceTable(std::string("../solutions/") + pName);
}

// The accuracy options: 1 is the default (Stehfest 12, blocks until 1e-4), 4 the research
// setting (Stehfest 16, 1e-5).
struct Model {
  CSolHyder1994 sol;
  SlugTestWell well;
  explicit Model(std::uint32_t nCode, int nOption = 1) : sol(nCode) { sol.SetSelectedOption(nOption); }

  // Kr, Ss, Kz/Kr and the skin zone's (ignored without skin).
  void Load(double Kr, double Ss, double kz, double KrSkin = 1.0, double SsSkin = 1.0, double kzSkin = 1.0) {
    const double p[] = {0.0, Kr, Ss, kz, KrSkin, SsSkin, kzSkin};
    well.LoadInto(sol, p);
  }
  // An observation point at distance r: a piezometer at depth zp, or a fully penetrating well.
  void Observe(double r, double zp, bool bPiezometer = true) {
    SolutionWell w;
    w.dX = r;
    w.dWellRadius = well.rw;
    w.dCasingRadius = well.rc;
    w.dDepth = zp;
    w.dScreenTop = bPiezometer ? zp : 0.0;
    w.dScreenBottom = bPiezometer ? zp : well.b;
    w.nPenetration = bPiezometer ? 2 : 0;
    sol.SetObservationWell(w);
  }
};

TEST(KgsModel, FullyPenetratingIsCooperBredehoeftPapadopulos) {
  // rw = rc = 1, L = b and Kr b = 1: t is beta and Ss b is alpha. Over the body of the curve
  // (beta <= 3) Stehfest holds its usual accuracy; the research option reaches 1e-4.
  const auto rows = SlugTable("cbp_f.csv");
  ASSERT_EQ(rows.size(), 50u);
  for (const int nOption : {1, 4}) {
    Model m(kCodeHyder1994Confined, nOption);
    m.well.rc = m.well.rw = 1.0;
    m.well.dTop = 0.0;
    m.well.dBottom = m.well.b;
    double dWorst = 0.0;
    for (const auto& r : rows) {
      if (r[1] > 3.0) continue;
      m.Load(1.0 / m.well.b, r[0] / m.well.b, 1.0);
      dWorst = std::max(dWorst, std::fabs(m.sol.DimensionlessDrawdown(r[1]) / r[2] - 1.0));
    }
    EXPECT_LE(dWorst, nOption == 1 ? 2.5e-3 : 1e-4) << "option " << nOption;
  }
}

TEST(KgsModel, FullyPenetratingObservationWellIsCooperBredehoeftPapadopulos) {
  const auto rows = SlugTable("kgs_cbp_obs.csv");
  ASSERT_EQ(rows.size(), 20u);
  Model m(kCodeHyder1994Confined, 4);
  m.well.rc = m.well.rw = 1.0;
  m.well.dTop = 0.0;
  m.well.dBottom = m.well.b;
  for (const auto& r : rows) {
    m.Load(1.0 / m.well.b, r[0] / m.well.b, 1.0);
    m.Observe(r[1], 0.0, false);
    EXPECT_NEAR(m.sol.DimensionlessDrawdown(r[2]), r[3], 1e-4 * r[3] + 1e-6)
        << "alpha " << r[0] << " rD " << r[1] << " tD " << r[2];
  }
}

TEST(KgsModel, PartialPenetrationMatchesTheHighPrecisionInversion) {
  // Over the body of the curve (H/H0 >= 0.05) relative errors; on the steep tail, where
  // Stehfest's few terms cannot follow a fast decay, absolute ones. The bounds are the
  // measured worst errors, kept so that a change shows: the default's eight Stehfest terms
  // leave 2.4 % where the head falls fastest, twelve 1e-3, sixteen 7e-5.
  const auto rows = SlugTable("kgs_pp.csv");
  ASSERT_EQ(rows.size(), 20u);
  struct Bounds {
    int nOption;
    double dBody, dTail;
  };
  for (const Bounds c :
       {Bounds{1, 3e-2, 1e-3}, Bounds{2, 1.5e-3, 2e-4}, Bounds{3, 1.5e-3, 2e-4}, Bounds{4, 1.5e-4, 2e-5}}) {
    double dWorstBody = 0.0, dWorstTail = 0.0;
    for (const auto& r : rows) {
      Model m(r[0] != 0.0 ? kCodeHyder1994Unconfined : kCodeHyder1994Confined, c.nOption);
      m.well.b = r[1];
      m.well.dTop = r[2];
      m.well.dBottom = r[2] + r[3];
      m.well.rw = r[4];
      m.well.rc = r[5];
      m.Load(r[6], r[7], r[8]);
      if (r[9] > 0.0) m.Observe(r[9], r[10]);
      const double H = m.sol.DimensionlessDrawdown(r[11]);
      const bool bBody = r[12] >= 0.05;
      const double e = bBody ? std::fabs(H / r[12] - 1.0) : std::fabs(H - r[12]);
      (bBody ? dWorstBody : dWorstTail) = std::max(bBody ? dWorstBody : dWorstTail, e);
      EXPECT_LE(e, bBody ? c.dBody : c.dTail) << "option " << c.nOption << " unconfined " << r[0] << " top "
                                              << r[2] << " r " << r[9] << " t " << r[11];
    }
    std::printf(
        "KGS partial penetration, option %d: worst relative error %.3g (body), absolute %.3g (tail)\n",
        c.nOption, dWorstBody, dWorstTail);
  }
}

// Two forms of the same transform differ in their last bits; the default's 12 Stehfest
// weights (up to 1e6 in size) carry that to a few 1e-10 of H0.
constexpr double kSameForm = 1e-9;

// A skin whose radius is the well's has no thickness: whatever it conducts and stores,
// the head is the formation's alone (the pair of the zones reduces through the Wronskian).
TEST(KgsModel, ASkinOfNoThicknessChangesNothingEvenWhenItConductsFarBetter) {
  for (const double r : {0.0, 1.0}) {
    for (const double dKrSkin : {1e-9, 1e-2, 1e20}) {
      Model plain(kCodeHyder1994Confined), skin(kCodeHyder1994ConfinedSkin);
      plain.Load(1e-4, 1e-5, 0.3);
      skin.Load(1e-4, 1e-5, 0.3, dKrSkin, 1e-3, 0.3);
      skin.sol.m_dSkinRadius = skin.well.rw;
      if (r > 0.0) {
        plain.Observe(r, 2.5);
        skin.Observe(r, 2.5);
      }
      for (const double t : {0.5, 50.0}) {
        const double h = plain.sol.DimensionlessDrawdown(t);
        EXPECT_NEAR(skin.sol.DimensionlessDrawdown(t), h, kSameForm * (std::fabs(h) + 1.0))
            << "Kr' " << dKrSkin << " r " << r << " t " << t;
      }
    }
  }
}

TEST(KgsModel, ASkinZoneOfTheFormationsPropertiesChangesNothing) {
  struct Case {
    std::uint32_t nPlain, nSkin;
    double r;  // 0: the test well
  };
  // Observation points outside and inside the skin radius (3 rw = 0.15).
  for (const Case c : {Case{kCodeHyder1994Confined, kCodeHyder1994ConfinedSkin, 0.0},
                       Case{kCodeHyder1994Confined, kCodeHyder1994ConfinedSkin, 1.0},
                       Case{kCodeHyder1994Confined, kCodeHyder1994ConfinedSkin, 0.1},
                       Case{kCodeHyder1994Unconfined, kCodeHyder1994UnconfinedSkin, 0.0},
                       Case{kCodeHyder1994Unconfined, kCodeHyder1994UnconfinedSkin, 1.0}}) {
    Model plain(c.nPlain), skin(c.nSkin);
    plain.Load(1e-4, 1e-5, 0.3);
    skin.Load(1e-4, 1e-5, 0.3, 1e-4, 1e-5, 0.3);
    skin.sol.m_dSkinRadius = 3.0 * skin.well.rw;
    if (c.r > 0.0) {
      plain.Observe(c.r, 2.5);
      skin.Observe(c.r, 2.5);
    }
    for (const double t : {0.5, 5.0, 50.0, 500.0}) {
      const double h = plain.sol.DimensionlessDrawdown(t);
      EXPECT_NEAR(skin.sol.DimensionlessDrawdown(t), h, kSameForm * (std::fabs(h) + 1.0))
          << std::hex << c.nSkin << std::dec << " r " << c.r << " t " << t;
    }
  }
  // A skin ten times less permeable than the formation slows the fall of the head.
  Model plain(kCodeHyder1994Confined), skin(kCodeHyder1994ConfinedSkin);
  plain.Load(1e-4, 1e-5, 0.3);
  skin.Load(1e-4, 1e-5, 0.3, 1e-5, 1e-5, 0.3);
  skin.sol.m_dSkinRadius = 3.0 * skin.well.rw;
  EXPECT_GT(skin.sol.DimensionlessDrawdown(50.0), plain.sol.DimensionlessDrawdown(50.0) + 0.05);
}

TEST(KgsModel, StartTimesOptionsAndSweep) {
  Model m(kCodeHyder1994Confined);
  m.Load(1e-4, 1e-5, 1.0);
  EXPECT_EQ(m.sol.DimensionlessDrawdown(0.0), 1.0);
  EXPECT_EQ(m.sol.Displacement(-1.0), m.well.H0);
  m.Observe(2.0, 2.5);
  EXPECT_EQ(m.sol.DimensionlessDrawdown(0.0), 0.0);

  // Every option, every aquifer type, over the validity limits: finite heads in [-0.5, 1].
  for (const std::uint32_t nCode : {kCodeHyder1994Confined, kCodeHyder1994ConfinedSkin,
                                    kCodeHyder1994Unconfined, kCodeHyder1994UnconfinedSkin})
    for (const int nOption : {1, 4})
      for (const double kz : {1e-6, 1e-2, 1.0})
        for (const double Ss : {1e-7, 1e-4})
          for (const double r : {0.0, 3.0}) {
            Model s(nCode, nOption);
            s.Load(1e-4, Ss, kz, 3e-4, Ss, kz);
            s.sol.m_dSkinRadius = 0.2;
            if (r > 0.0) s.Observe(r, 2.5);
            for (const double t : {1e-3, 1.0, 1e2, 1e4, 1e6}) {
              const double h = s.sol.DimensionlessDrawdown(t);
              EXPECT_TRUE(std::isfinite(h) && h >= -0.5 && h <= 1.0)
                  << std::hex << nCode << std::dec << " option " << nOption << " kz " << kz << " Ss " << Ss
                  << " r " << r << " t " << t << " h " << h;
            }
          }
}

TEST(KgsModel, AVanishedHeadEndsTheSeriesAtTheRoundingOfH0) {
  // An unconfined test well so conductive that at t = 1e-3 the head has long vanished (tD =
  // 8e13): the inverse moves about 0 by some 1e-17 from block to block with the remainder's own
  // error, never settling against itself, and the series ran on for thousands of terms at some
  // Kr and ended at 99 at Kr changed by 1e-12 of itself. At each such Kr it ends within a few
  // blocks, the head within the rounding of H0.
  for (int k = 0; k < 8; ++k) {
    Model m(kCodeHyder1994Unconfined);
    m.well.b = 50.0;
    m.well.dTop = 5.0;
    m.well.dBottom = 15.0;
    m.Load(4.04031347e11 * (1.0 + 1e-12 * k), 2.63463065e-4, 6.29307642e-3);
    const double h = m.sol.DimensionlessDrawdown(1e-3);
    EXPECT_LE(std::fabs(h), 1e-15) << k;
    EXPECT_LE(m.sol.TermsTaken(), 200) << k;
  }
}

TEST(KgsModel, RecordShowsConductivityAndSpecificStorage) {
  solution_tests::CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2e-3;
  host.m_values[kSlotStorativity] = 1e-4;
  host.m_values[kSlotThickness] = 10.0;
  host.m_values[kSlotKzKr] = 0.5;
  host.m_values[kSlotSkinConductivity] = 3e-5;
  CSolHyder1994 skin(kCodeHyder1994UnconfinedSkin);
  ASSERT_EQ(skin.InitParameters(host), 6);
  const ParamRecord& rec = host.Params();
  EXPECT_EQ(rec.m_paramNames[1], "Kr");
  EXPECT_EQ(rec.m_paramNames[4], "Kr'");
  EXPECT_EQ(rec.m_paramNames[6], "Kz/Kr'");
  EXPECT_DOUBLE_EQ(rec.m_paramValues[1], 2e-4);
  EXPECT_DOUBLE_EQ(rec.m_paramValues[2], 1e-5);
  EXPECT_DOUBLE_EQ(rec.m_paramValues[3], 0.5);
  EXPECT_DOUBLE_EQ(rec.m_paramValues[4], 3e-5);
  EXPECT_EQ(rec.m_nFamilyParamCount, 4);
  host.Params().m_paramValues[1] = 4e-4;
  skin.StoreParameters(host);
  EXPECT_DOUBLE_EQ(host.m_values[kSlotTransmissivity], 4e-3);
  EXPECT_DOUBLE_EQ(host.m_values[kSlotStorativity], 1e-4);

  // A horizontal drag scales both conductivities.
  double p[7] = {0, 2e-4, 1e-5, 0.5, 3e-5, 1e-5, 0.5};
  skin.SetParameters(p, 1.0);
  ASSERT_EQ(skin.MatchFromPoints(p, 2.0, 0.0, 4.0, 0.0), 1);
  EXPECT_DOUBLE_EQ(p[1], 1e-4);
  EXPECT_DOUBLE_EQ(p[4], 1.5e-5);

  CSolHyder1994 plain(kCodeHyder1994Confined);
  EXPECT_EQ(plain.InitParameters(host), 3);
  EXPECT_EQ(host.Params().m_nFamilyParamCount, 2);
}

TEST(KgsModel, FourCataloguePlaces) {
  struct Row {
    std::uint32_t nCode;
    const char* pTitle;
    const char* pHelp;
    bool bSkin;
  };
  constexpr Row rows[] = {
      {0x10400, "Confined\tKGS Model (1994)", "Confined>KGS Model", false},
      {0x10500, "Confined\tKGS Model (1994) w/skin", "Confined>KGS Model", true},
      {0x30400, "Unconfined\tKGS Model (1994)", "Unconfined>KGS Model", false},
      {0x30500, "Unconfined\tKGS Model (1994) w/skin", "Unconfined>KGS Model", true},
  };
  CSolutionCatalogue cat(DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue());
  for (const Row& r : rows) {
    const CSolutionBase* p = cat.Find(r.nCode);
    ASSERT_NE(p, nullptr) << std::hex << r.nCode;
    EXPECT_EQ(p->GetTitle(), r.pTitle);
    EXPECT_EQ(p->GetHelpKey(), r.pHelp);
    EXPECT_EQ(p->m_bSkin, r.bSkin);
    EXPECT_EQ(p->m_nParamCount, r.bSkin ? 6 : 3);
    EXPECT_EQ(p->GetShortName(), r.bSkin ? "KGS Model w/skin" : "KGS Model");
    EXPECT_EQ(p->GetCitation(), "Hyder et al. (1994)");
    EXPECT_TRUE(p->m_bListed);
    EXPECT_TRUE(p->IsSlugTest());
  }
}

}  // namespace
