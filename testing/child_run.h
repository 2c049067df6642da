// Runs a program's steps in a child process over a fake disk, the way the program runs
// them (run time started, stopped with exit code 0 at the end), and brings back how it
// ended: the exit code and what the disk then holds.
#ifndef TESTING_CHILD_RUN_H_
#define TESTING_CHILD_RUN_H_

#include <string>

#include "testing/fake_disk.h"

struct ChildEnd {
  int exit_code = -1;
  std::string file;  // the named file's bytes at the end
  std::string out;   // standard output
  std::string err;   // standard error
  int calls[static_cast<int>(FakeDisk::Op::kCount)] = {};
  int open_files = 0;
};

ChildEnd RunInChild(FakeDisk& disk, const std::string& file_name, void (*steps)());

#endif  // TESTING_CHILD_RUN_H_
