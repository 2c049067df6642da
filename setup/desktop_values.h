// Values of a desktop entry's keys, as the desktop entry format reads them.
#ifndef SETUP_DESKTOP_VALUES_H_
#define SETUP_DESKTOP_VALUES_H_

#include <string>
#include <string_view>

// A string value: a backslash is written as two.
std::string EntryValue(std::string_view text);
// One argument of the Exec key, as a value: a literal % doubled; in double quotes, with ",
// `, $ and \ escaped, unless it is made of plain characters only.
std::string ExecArgument(std::string_view text);

#endif  // SETUP_DESKTOP_VALUES_H_
