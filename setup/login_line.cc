/*
 * Builds the guarded command in fish's or sh's language, with both paths quoted before they are
 * put in.
 */
#include "setup/login_line.h"

#include "setup/fish_words.h"
#include "setup/sh_words.h"

namespace {

bool IsFishFile(std::string_view file) { return file.ends_with(".fish"); }

}  // namespace

std::string LoginLine(std::string_view file, std::string_view drive, std::string_view daymind) {
  if (IsFishFile(file)) {
    const std::string d = FishWord(drive), p = FishWord(daymind);
    // The paths reach the inner sh as $1 and $2, so its script text does not parse them again.
    return "if status is-interactive; and status is-login; and test -t 0; and test -t 1; and test -d " +
           d + "; and test -x " + p +
           "; sh -c '{ true </dev/tty; } 2>/dev/null && cd \"$1\" && exec \"$2\" --catch-up' sh " + d +
           " " + p + "; end" + std::string(kLoginMark);
  }
  const std::string d = ShWord(drive), p = ShWord(daymind);
  // The parentheses make cd happen in a subshell, so the login shell stays where it was.
  return "case $- in *i*) if [ -t 0 ] && [ -t 1 ] && { true </dev/tty; } 2>/dev/null && [ -d " + d +
         " ] && [ -x " + p + " ]; then (cd " + d + " && " + p + " --catch-up); fi ;; esac" +
         std::string(kLoginMark);
}
