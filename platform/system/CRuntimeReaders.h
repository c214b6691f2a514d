#pragma once

#include <QStringView>
#include <string_view>

// Integer readers that behave exactly like the C library and dialog calls the program was
// designed around, so that texts typed by the user or sent by a device give the same numbers.
// All functions are pure and may be called from any thread.
namespace platform
{

// _wtoi: skips leading white space (tab, line feed, vertical tab, form feed, carriage return,
// space), reads an optional '+' or '-' and the decimal digits up to the first other character.
// A text without digits after the sign gives 0. A value outside the 32-bit range saturates to
// INT_MAX or INT_MIN, as the Windows C library does.
int wtoi(QStringView text);

// atoi on single-byte text, with the rules of wtoi. Reading stops at the end of the view or at
// the first NUL byte, whichever comes first, so a fixed-width field is never read past its end.
int atoi(std::string_view text);

// The dialog-item integer read (GetDlgItemInt): leading blanks are skipped, a '-' is accepted
// when `isSigned`, then decimal digits; trailing blanks are allowed. Any other character, a text
// without digits, or a value beyond INT_MIN..INT_MAX (signed) or 0..UINT_MAX (unsigned) is a
// failure: the result is 0 and *translated (when given) is false.
unsigned int ReadDlgItemInt(QStringView text, bool *translated, bool isSigned);

} // namespace platform
