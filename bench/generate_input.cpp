// Writes a realistic input file of N movements, for measuring whole conversions:
//   generate_input 10000 entrada.txt
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "bench/input_generator.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) < 0) {
    std::cerr << "Uso: generate_input <movimientos> <fichero>" << std::endl;
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << input_generator::InputFile(input_generator::RealisticFile(std::atoi(argv[1])));
  out.close();
  if (!out) {
    std::cerr << "No es posible escribir " << argv[2] << std::endl;
    return 1;
  }
  return 0;
}
