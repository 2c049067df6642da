// Words for fish's command line.
#ifndef SETUP_FISH_WORDS_H_
#define SETUP_FISH_WORDS_H_

#include <string>
#include <string_view>

// The text as one word in single quotes: in fish a backslash and a quote are escaped
// inside them with a backslash.
std::string FishWord(std::string_view text);

#endif  // SETUP_FISH_WORDS_H_
