// Writes the graphics driver files of the build's list (EGAVGA.BGI, ...) into the
// directory given as the only argument.
#include <cstdio>
#include <string>

#include "host/graph/driver_file.h"
#include "tools/driver_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_drivers DIRECTORY\n");
    return 2;
  }
  for (std::string_view name : drv::ShippedDriverNames()) {
    const std::string path = std::string(argv[1]) + "/" + std::string(name) + ".BGI";
    const std::vector<uint8_t> image = graph::WriteDriverFile(drv::ShippedDriver(name));
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr || fwrite(image.data(), 1, image.size(), file) != image.size() ||
        fclose(file) != 0) {
      perror(path.c_str());
      return 1;
    }
  }
  return 0;
}
