/*
 * Wraps text in single quotes: it's becomes 'it\'s'.
 */
#include "setup/fish_words.h"

std::string FishWord(std::string_view text) {
  std::string word = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'') word += '\\';
    word += c;
  }
  return word + "'";
}
