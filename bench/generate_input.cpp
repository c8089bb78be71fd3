// Writes a realistic input file, for measuring whole conversions:
//   generate_input 10000 entrada.txt              10000 movements of a notary's month
//   generate_input --holders 250000 entrada.txt   one transfer with 250000 final holders
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>

#include "bench/input_generator.h"

namespace {

int Usage() {
  std::cerr << "Uso: generate_input <movimientos> <fichero>\n"
               "     generate_input --holders <titulares> <fichero>"
            << std::endl;
  return 1;
}

// A count given on the command line: digits only.
bool IsCount(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

int main(int argc, char** argv) {
  bool holders = argc == 4 && std::string_view(argv[1]) == "--holders";
  if (argc != 3 && !holders)
    return Usage();
  const char* count = argv[argc - 2];
  const char* path = argv[argc - 1];
  if (!IsCount(count))
    return Usage();
  int n = std::atoi(count);
  std::ofstream out(path, std::ios::binary);
  out << input_generator::InputFile(holders ? input_generator::HolderFile(n)
                                            : input_generator::RealisticFile(n));
  out.close();
  if (!out) {
    std::cerr << "No es posible escribir " << path << std::endl;
    return 1;
  }
  return 0;
}
