/*
 * Hands the whole program to RunFrontEnd and returns its exit code.
 */
#include "app/front_end.h"

int main(int argc, char** argv) {
  return trevanto::RunFrontEnd(argc, argv);
}
