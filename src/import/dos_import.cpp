// CVeldDoc: the import of older keyword data sets from File>New: one data set read into
// the new document, or every "*.dat" of a folder read in turn and each saved as a
// data-set file beside its source.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/user_file.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

void ShowImportError(UiServices& ui, const std::filesystem::path& file, const std::string& strError) {
  // A file that could not be read as text ("<path>: <why>": a pipe, a device, a folder, a
  // binary or too large file) has no format errors to look for, and names its path once.
  const std::string strPath = PathForMessage(file);
  if (strError.starts_with(strPath + ": ")) {
    ui.Message("An error occurred while importing " + strError + ".", MsgIcon::Stop);
    return;
  }
  ui.Message("An error occurred while importing " + strPath + " (" + strError +
                 ").\nCheck for format errors in data set.",
             MsgIcon::Stop);
}

// The data set read into this document failed: the Error Log shows what its check found.
void ReportImportError(CVeldDoc& doc, const std::filesystem::path& file, const std::string& strError) {
  ShowImportError(doc.Ui(), file, strError);
  doc.m_nPlotType = kViewErrorLog;
}

// Where a converted file goes: its name with ".vdr", or, when a file of that name is there
// already, the first of "name (2).vdr", "name (3).vdr", ... that is free.
std::filesystem::path FreeDataSetName(const std::filesystem::path& source) {
  namespace fs = std::filesystem;
  fs::path target = source;
  target.replace_extension(".vdr");
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = source.parent_path() / (source.stem().string() + " (" + std::to_string(n) + ").vdr");
  return target;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string str;
  for (const std::string& s : names) str += (str.empty() ? "" : ", ") + s;
  return str;
}

// The closing message of a folder conversion: the count, and what was not converted or was
// written under a name of its own.
std::string ConversionSummary(int nConverted, const std::vector<std::string>& failed,
                              const std::vector<std::string>& renamed) {
  if (failed.empty() && renamed.empty())
    return "Successful conversion of " + std::to_string(nConverted) + " data sets from DOS to Windows format!";
  std::string str = "Converted " + std::to_string(nConverted) + " of " +
                    std::to_string(nConverted + static_cast<int>(failed.size())) +
                    " data sets from DOS to Windows format.";
  if (!failed.empty()) str += "\nNot converted: " + JoinNames(failed) + ".";
  if (!renamed.empty())
    str += "\nA data set of the same name was there already, so these were saved beside it: " +
           JoinNames(renamed) + ".";
  return str;
}

}  // namespace

int CVeldDoc::ImportDosDataSets(int bFromNewDataSet) {
  DosImportRequest rq;
  if (bFromNewDataSet) rq.bShowReplaceWarning = 0;
  if (!m_ui.RunDosImportWizard(rq)) return 0;

  if (!rq.bConvertAll) {
    std::string strError;
    if (ReadDosDataSet(rq.strFileName, strError))
      SetModifiedFlag();
    else
      ReportImportError(*this, rq.strFileName, strError);
    UpdateAllViews(6);
    return 1;
  }

  // The folder of the typed or browsed name; a bare name stands for the current folder.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::path(rq.strFileName).parent_path();
  if (folder.empty()) folder = fs::current_path(ec);
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsDosDataSetPath(it->path()) && !it->is_directory(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // a steady order whatever the file system lists

  // Each file becomes a data set of its own: read into a fresh document, nothing of the
  // files before it (their wells, their values) carries over. The last file is read into
  // this document, which is left holding it. A data set already beside a file is kept: the
  // conversion goes beside it under a free name, and the summary says so.
  int nConverted = 0;
  bool bFailed = false;
  std::vector<std::string> failed;
  std::vector<std::string> renamed;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path& file = files[i];
    std::unique_ptr<CVeldDoc> pFresh;
    if (i + 1 < files.size()) pFresh = std::make_unique<CVeldDoc>(m_ui, m_profile);
    CVeldDoc& converted = pFresh ? *pFresh : *this;
    converted.CreatePlotFonts();
    std::string strError;
    if (!converted.ReadDosDataSet(file, strError)) {
      ReportImportError(converted, file, strError);
      bFailed = true;
      failed.push_back(file.filename().string());
      continue;
    }
    const fs::path target = FreeDataSetName(file);
    if (!converted.OnSaveDocument(target)) {
      failed.push_back(file.filename().string());
      continue;
    }
    ++nConverted;
    if (target.stem() != file.stem())
      renamed.push_back(file.filename().string() + " as " + target.filename().string());
  }
  // A failed file shows its Error Log, as a failed single import does.
  if (bFailed) m_nPlotType = kViewErrorLog;
  m_ui.Message(ConversionSummary(nConverted, failed, renamed),
               failed.empty() ? MsgIcon::Information : MsgIcon::Exclamation);
  UpdateAllViews(6);
  return 1;
}

int CVeldDoc::OpenDosDataSet(const std::filesystem::path& path) {
  CreatePlotFonts();
  std::string strError;
  if (!ReadDosDataSet(path, strError)) {
    ReportImportError(*this, path, strError);
    return 0;
  }
  SetModifiedFlag();
  return 1;
}

}  // namespace veld
