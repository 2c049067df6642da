// Words for a POSIX shell's command line.
#ifndef SETUP_SH_WORDS_H_
#define SETUP_SH_WORDS_H_

#include <string>
#include <string_view>

// The text as one word in single quotes, whatever it holds: a quote is written '\''.
std::string ShWord(std::string_view text);

#endif  // SETUP_SH_WORDS_H_
