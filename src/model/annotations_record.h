#pragma once
// AnnotationsRecord: the nine texts that annotate a data set's plots and reports, as
// plain values. The document fills one (CVeldDoc::GetAnnotations) and applies one
// (CVeldDoc::StoreAnnotations); the annotations sheet moves it between its pages and
// keeps the one it was opened with for Revert; the new-data-set wizards carry the
// project information in one.

#include <string>

namespace veld {

class Profile;

struct AnnotationsRecord {
  std::string strTitle;
  // The seven lines of project information.
  std::string strCompany, strClient, strProjNo, strLocation, strTestWell, strObsWell, strTestDate;
  std::string strNotes;  // end notes of the report
  bool operator==(const AnnotationsRecord&) const = default;
};

// The seven project-information texts become the defaults of new data sets (the title
// and the end notes do not).
void SaveProjectInfoDefaults(Profile& profile, const AnnotationsRecord& rec);

}  // namespace veld
