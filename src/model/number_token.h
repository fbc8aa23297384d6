#pragma once
// The number reader of comma-separated text: the older keyword data sets hold their
// values as numbers separated by white space and commas, several to a line.

#include <istream>

namespace veld {

// Longest number text the reader collects; a longer token is refused whole.
inline constexpr int kNumberTokenLength = 80;

// What ReadNumberToken found.
inline constexpr int kTokenMore = 0;        // a number was read and more data follow
inline constexpr int kTokenNotNumber = 1;   // no number here (the value is 0)
inline constexpr int kTokenEndOfFile = -1;  // a number was read and the data end after it

// The next number of the stream. White space is skipped; the token is made of digits,
// '+', '-', '.', 'E' and 'e' and ends at white space, a comma or the end of the data.
// A token that is not a whole number ("1e", "+-", "1.2.3", a letter inside, more than
// kNumberTokenLength characters) gives kTokenNotNumber and the value 0; the character
// that ended it stays in the stream. After a number the white space and commas that
// follow are skipped, so that the next call starts at the next token.
double ReadNumberToken(std::istream& file, int& nStatus);

}  // namespace veld
