#pragma once
// AnnotationsRecord: the annotations of a data set, the nine texts on its plots and
// reports. The document is one (CVeldDoc derives from it, CVeldDoc::Annotations() hands
// the whole record) and applies an edited one in CVeldDoc::StoreAnnotations. The
// settings section of the data-set file stores the texts. Edit>Annotations edits them
// (its sheet keeps the record it was opened with for Revert); the new-data-set wizards
// carry the project information in one.

#include <string>

namespace veld {

class Profile;

struct AnnotationsRecord {
  std::string m_strTitle;
  // The seven lines of project information.
  std::string m_strCompany, m_strClient, m_strProjNo, m_strLocation;
  std::string m_strTestWell, m_strObsWell, m_strTestDate;
  std::string m_strNotes;  // end notes of the report
  bool operator==(const AnnotationsRecord&) const = default;
};

// The seven project-information texts become the defaults of new data sets (the title
// and the end notes do not).
void SaveProjectInfoDefaults(Profile& profile, const AnnotationsRecord& rec);

}  // namespace veld
