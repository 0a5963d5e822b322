// Writes the serial-port data file a new data folder starts with
// (host/app/sample_data.h) to the file named, for the DOS distribution:
// the same four standard ports PORTCONF edits on the host.
//   port_file FILE
#include <cstdio>
#include <fstream>

#include "host/app/sample_data.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: port_file FILE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(host::kSamplePortFile.data()),
            static_cast<std::streamsize>(host::kSamplePortFile.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "port_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
