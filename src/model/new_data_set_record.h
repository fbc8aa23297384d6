#pragma once
// NewDataSetRecord: what a new-data-set wizard edits, as plain values. The document
// creates the wells first, fills the record (CVeldDoc::NewPumpingTestWizard and its
// neighbours), hands it to the wizard and, after Finish, applies it; after Cancel it
// removes the wells again. The wizard's Rates and Observations steps write into the
// wells themselves (their grids are the working copy), everything else into the record.

#include "model/annotations_record.h"
#include "model/aquifer_values.h"
#include "model/veld_doc.h"
#include "model/units_record.h"
#include "model/well_edit_record.h"

namespace veld {

struct NewDataSetRecord {
  // PumpingTest, ForwardSolution, ConstantHeadTest or SlugTest.
  NewDataSetKind nKind = NewDataSetKind::PumpingTest;
  // The pumping well is observed itself: no observation-well steps (always so for the
  // constant-head and slug tests).
  int bSingleWell = 0;
  // The document whose further aquifer values the aquifer step's Advanced button edits.
  CVeldDoc* pDocument = nullptr;
  // The wells the Rates and Observations steps write into (the same well in a
  // single-well test; no pumping well in a slug test).
  CWell* pPumpingWell = nullptr;
  CWell* pObsWell = nullptr;

  UnitsRecord units;  // the units step; the data set takes it whole
  AnnotationsRecord projectInfo;  // title and the seven project texts; the end notes stay unused
  // The aquifer step: b and Kz/Kr (its Advanced button writes the further values into the
  // document at once).
  AquiferValues aquifer;
  // The pages of the pumping (or constant-head test) well, and of the observation well;
  // in a slug test the test well's pages with b, Kz/Kr and the corrections.
  WellEditRecord pumpingWell;
  WellEditRecord obsWell;
  // The forward-solution step: the time range of the simulation, T (in the transmissivity
  // unit that the units give) and S.
  double dTimeMin = 0.01;
  double dTimeMax = 10000.0;
  double dTransmissivity = 1.0;
  double dStorativity = 0.001;

  bool IsForward() const { return nKind == NewDataSetKind::ForwardSolution; }
  // The test type of the wizard: 1 pumping (also forward), 2 slug, 3 constant head.
  int TestType() const {
    return nKind == NewDataSetKind::SlugTest           ? kTestSlug
           : nKind == NewDataSetKind::ConstantHeadTest ? kTestConstantHead
                                                       : kTestPumping;
  }
};

}  // namespace veld
