// CVeldDoc: the sections of the data-set file that follow the settings (named
// parameters, wells, plot-type records, fonts, grid, match options, results and
// solutions) and the work that ends a full load.

#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/archive.h"

namespace veld {

void CVeldDoc::SerializeDataSections(CArchive& ar, DataSetContext& ctx) {
  (void)ctx;
  // No section after the settings is kept yet: reading the settings completes a load.
  if (ar.IsLoading()) m_bLoadFailed = 0;
}

}  // namespace veld
