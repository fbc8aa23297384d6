#pragma once
// ImageWellSettings: the image-well settings of a data set, how far the image-well
// series of a bounded aquifer is carried, and the strip aquifer's wall and width.
// The document is one (CVeldDoc derives from it; CVeldDoc::ImageWells() hands the
// whole record); the boundaries and the layered model stay the document's own
// objects. Of these values the data-set file stores the reflection count alone, in
// the boundary section; the others live in the user's profile. Edit>Aquifer Data's
// Boundaries page edits the tolerance and the limit (through AquiferRecord).

namespace veld {

struct ImageWellSettings {
  double m_dImageTolerance = 1e-5;  // relative convergence of image-well series
  int m_nReflectionLimit = 1000;
  int m_nMaxReflections = 3;
  int m_bUseMaxReflections = 0;
  double m_dStripXL = 0.0;
  double m_dStripW = 1.0;
  bool operator==(const ImageWellSettings&) const = default;
};

}  // namespace veld
