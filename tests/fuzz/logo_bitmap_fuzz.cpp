// libFuzzer target for the logo bitmap a data set names: any bytes, written to a file,
// loaded as the report's logo is (CDib::Load: the bounded file reader, the header checks,
// Qt's bitmap reader). It must never crash, and a bitmap it accepts is within its limits.

#include <unistd.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/framework/dib.h"
#include "platform/recording_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  static const std::string strPath = "/tmp/veld_logo_fuzz_" + std::to_string(::getpid()) + ".bmp";
  if (std::FILE* f = std::fopen(strPath.c_str(), "wb")) {
    std::fwrite(pData, 1, nSize, f);
    std::fclose(f);
  }
  veld::CRecordingUi ui;
  veld::CDib dib;
  const bool bLoaded = dib.Load(QString::fromStdString(strPath), &ui);
  QRect rc;
  if (bLoaded != dib.GetDimensions(rc)) std::abort();
  if (bLoaded && (rc.width() > veld::kDibMaxExtent || rc.height() > veld::kDibMaxExtent)) std::abort();
  if (!bLoaded && ui.Messages().size() != 1) std::abort();
  return 0;
}
