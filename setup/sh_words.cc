/*
 * Closes and reopens the quotes around each quote: it's becomes 'it'\''s'.
 */
#include "setup/sh_words.h"

std::string ShWord(std::string_view text) {
  std::string word = "'";
  for (char c : text) {
    if (c == '\'') word += "'\\''";
    else word += c;
  }
  return word + "'";
}
