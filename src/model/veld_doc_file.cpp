// CVeldDoc: the data-set file as a whole (header, then the sections in order),
// opening and saving, File>Save As and Save Copy As.

#include <algorithm>
#include <charconv>
#include <climits>
#include <new>
#include <system_error>

#include "model/data_set_file.h"
#include "model/series.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/ui_services.h"
#include "platform/user_file.h"

namespace veld {

void CVeldDoc::Serialize(CArchive& ar) {
  DataSetContext ctx;
  if (ar.IsStoring()) {
    if (!WriteDataSetHeader(ar, kProgramMajor, kProgramMinor, m_ui)) return;
  } else {
    m_bLoadFailed = 1;
    if (!ReadDataSetHeader(ar, ctx, m_ui)) return;
  }
  SerializeSettingsSections(ar, ctx);  // sections 2 to 15
  SerializeDataSections(ar, ctx);      // sections 16 on; ends the load
}

// ---- opening and saving -----------------------------------------------------------------------

int CVeldDoc::OnOpenDocument(const std::filesystem::path& path) {
  // What the path is, and how large, is known before anything is read; then the
  // reader takes from the file only what its fields ask for.
  std::string strError;
  const std::unique_ptr<CArchive> pArchive = CArchive::OpenForLoad(path, kMaxDataSetFileBytes, &strError);
  if (!pArchive) {
    m_ui.Message(std::string(kMsgFailedToOpen) + "\n\n" + strError);
    return 0;
  }
  // m_bLoadFailed stays set when reading stops: the half-read document is discarded.
  try {
    Serialize(*pArchive);
  } catch (const CArchiveException& e) {
    // Which file, and where it ends or goes wrong ("Unexpected end of file at byte 812").
    m_ui.Message(std::string(kMsgUnexpectedFormat) + "\n\n" + PathForMessage(path) + ": " + e.what());
    return 0;
  } catch (const std::bad_alloc&) {
    // The file describes more than memory holds.
    m_ui.MessageBox(MessageRequest{kMsgOutOfMemory, {}, MsgIcon::Stop, MsgButtons::Ok});
    return 0;
  }
  if (m_bLoadFailed || m_bLowResources) return 0;
  SetPathName(path);
  SetModifiedFlag(false);
  return 1;
}

bool CVeldDoc::CanSave() const {
  if (m_bLowResources || m_bOutOfMemory) return false;
  // A well out of memory writes no record after the well count: the file could
  // not be read back.
  return std::none_of(m_wells.begin(), m_wells.end(),
                      [](const std::unique_ptr<CWell>& p) { return p && p->IsOutOfMemory(); });
}

int CVeldDoc::OnSaveDocument(const std::filesystem::path& path) {
  if (!CanSave()) {
    m_ui.Message(kMsgLowResourcesSave, MsgIcon::Information);
    return 0;
  }
  // The file counts the wells in a WORD: more would make it unreadable.
  if (m_wells.size() > static_cast<std::size_t>(kMaxWells)) {
    m_ui.Message(std::string(kMsgFailedToSave) + "\n\n" + kMsgTooManyWells);
    return 0;
  }
  // The whole data set is laid down in memory first; the file is touched only
  // with every byte at hand.
  CArchive ar;
  try {
    Serialize(ar);
  } catch (const std::bad_alloc&) {
    m_ui.MessageBox(MessageRequest{kMsgOutOfMemory, {}, MsgIcon::Stop, MsgButtons::Ok});
    return 0;
  }
  if (ar.GetBuffer().empty()) return 0;  // the writer refused and has said why
  std::string strError;
  if (!WriteFileBytes(path, ar.GetBuffer(), &strError)) {
    m_ui.Message(std::string(kMsgFailedToSave) + "\n\n" + strError);
    return 0;
  }
  SetModifiedFlag(false);
  return 1;
}

void CVeldDoc::SetPathName(const std::filesystem::path& path) {
  m_pathName = path;
  m_strDocTitle = path.filename().string();
}

// ---- Save As and Save Copy As -----------------------------------------------------------------

int CVeldDoc::OnFileSaveAs() {
  FileDialogRequest rq = DataSetFileDialogRequest(false);
  const std::string strPath = m_pathName.string();
  if (!strPath.empty() && strPath.size() < kFileDialogNameBuffer) rq.strFileName = strPath;
  if (!m_ui.RunFileDialog(rq) || rq.strFileName.empty()) return 0;
  return SaveAs(rq.strFileName);
}

int CVeldDoc::SaveAs(const std::filesystem::path& path) {
  // A failed save leaves the document where it was: its own path and title.
  if (!OnSaveDocument(path)) return 0;
  SetPathName(path);
  m_ui.AddToRecentFileList(path.string());
  return 1;
}

int CVeldDoc::OnFileSaveCopyAs() {
  const std::string strCopy = NumberedCopyPath(m_pathName.string(), [](const std::string& strName) {
    std::error_code ec;
    return std::filesystem::exists(strName, ec);
  });
  if (strCopy.empty()) return 0;
  const bool bModified = IsModified();
  const int nResult = OnSaveDocument(strCopy);
  SetModifiedFlag(bModified);
  return nResult;
}

std::string NumberedCopyPath(const std::string& strPath,
                             const std::function<bool(const std::string&)>& bExists) {
  // The number goes before the file's own suffix: a ".vdr" elsewhere in the path
  // (a folder "a.vdr.old") is part of the name.
  const std::string strExt = kDataSetExtension;
  if (strPath.size() <= strExt.size() ||
      strPath.compare(strPath.size() - strExt.size(), strExt.size(), strExt) != 0)
    return {};
  std::string strBase = strPath.substr(0, strPath.size() - strExt.size());
  int n = 1;
  // "name(4)" continues with 5. Digits too many for a number are part of the name.
  const std::size_t nOpen = strBase.rfind('(');
  if (!strBase.empty() && strBase.back() == ')' && nOpen != std::string::npos && nOpen + 2 < strBase.size()) {
    const char* pFirst = strBase.data() + nOpen + 1;
    const char* pLast = strBase.data() + strBase.size() - 1;
    int nValue = 0;
    const bool bDigits = std::all_of(pFirst, pLast, [](char c) { return c >= '0' && c <= '9'; });
    const auto [pEnd, ec] = std::from_chars(pFirst, pLast, nValue);
    if (bDigits && ec == std::errc() && pEnd == pLast && nValue < INT_MAX) {
      n = nValue + 1;
      strBase.erase(nOpen);
    }
  }
  auto name = [&](int k) { return strBase + "(" + std::to_string(k) + ")" + strExt; };
  while (n < INT_MAX && bExists(name(n))) ++n;
  return name(n);
}

}  // namespace veld
