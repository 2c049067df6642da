// Without libFuzzer (the g++ build): a fuzz target replays the files it is given, or every
// file of the folders it is given, so the seed corpus is a regression test of `make test`
// and the targets keep building against the code they call.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The input being replayed, named on standard error when a check aborts.
char g_current[4096];

extern "C" void OnAbort(int signal_number) {
  std::fputs("while replaying ", stderr);
  std::fputs(g_current, stderr);
  std::fputs("\n", stderr);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  uint8_t chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

std::vector<std::string> Inputs(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::exists(path, error)) return {};
  if (!fs::is_directory(path, error)) return {path};
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
    const std::string name = entry.path().filename().string();
    if (name[0] != '.') files.push_back(path + "/" + name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGABRT, OnAbort);
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::string> files = Inputs(argv[i]);
    if (files.empty()) {
      fprintf(stderr, "%s: no inputs\n", argv[i]);
      return 1;
    }
    for (const std::string& file : files) {
      std::vector<uint8_t> bytes;
      if (!ReadFile(file, &bytes)) {
        fprintf(stderr, "%s: cannot read\n", file.c_str());
        return 1;
      }
      snprintf(g_current, sizeof g_current, "%s", file.c_str());
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  printf("%zu inputs replayed, each checked\n", replayed);
  return replayed > 0 ? 0 : 1;
}
