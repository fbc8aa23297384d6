#pragma once
// The profile entries of a document: every default that a new data set takes
// from the user's profile and every preference that a dialog writes back, one
// row each with its section, key, default and target member. The constructor's
// reads (CVeldDoc::LoadProfileDefaults) and the preference writers
// (CVeldDoc::Save...Settings) both walk this one table, so a default lives in
// exactly one place. Settings pages may read it too (for example to show the
// defaults).

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "model/veld_doc.h"

namespace veld {

// How an entry is stored: integers as profile integers; reals (written with
// Profile::WriteProfileDouble), colours ("%lu" of the colour reference) and
// texts as profile strings.
enum class ProfileType { Int, Real, Color, Text };

// The writer that writes an entry back; None for entries only read.
enum class ProfileWriter { None, Page, Axes, Report, Options, Match, Grid, Boundary, Mound };

// Flags of an entry.
inline constexpr unsigned kProfileNotRead = 1;      // written by its writer, never read back
inline constexpr unsigned kProfilePumpingOnly = 2;  // written only while the test type is a pumping test

// A side type or a corner coordinate of the aquifer or mound boundaries. Side k
// runs from corner k to corner k + 1 (AB from A to B ... DA from D to A): a corner
// is read into the start of its own side and the end of the side before it, and
// written from the start of its own side.
struct BoundaryTarget {
  enum Part { Type, X, Y };
  int bMound;  // the mound calculator's boundaries instead of the aquifer's
  int nIndex;  // 0..3: side AB..DA (Type) or corner A..D (X, Y)
  Part nPart;
};

// The point size of a font record. It is read as it is stored; the writer
// converts the height of the screen font back into points.
struct FontSizeTarget {
  FontRecord& (*pFont)(CVeldDoc&);
};

using ProfileTarget = std::variant<int& (*)(CVeldDoc&), double& (*)(CVeldDoc&), COLORREF& (*)(CVeldDoc&),
                                   std::string& (*)(CVeldDoc&), FontSizeTarget, BoundaryTarget>;

struct ProfileEntry {
  const char* pszSection;
  const char* pszKey;
  const char* pszDefault;  // as the profile holds it: decimal integers, "%g" reals, decimal colours
  ProfileTarget target;
  ProfileWriter nWriter = ProfileWriter::None;
  unsigned nFlags = 0;

  ProfileType GetType() const;
  bool IsRead() const { return (nFlags & kProfileNotRead) == 0; }
};

// Every entry; the entries read by a new document come in their reading order.
std::span<const ProfileEntry> DocumentProfileEntries();
// The entry of this section and key; null when there is none.
const ProfileEntry* FindProfileEntry(std::string_view strSection, std::string_view strKey);

}  // namespace veld
