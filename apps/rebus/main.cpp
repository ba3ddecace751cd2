/*
 * Hands the command line to RunApp and returns its exit code.
 */
#include "apps/rebus/app.h"

int main(int argc, char** argv) {
  return rebus::RunApp(argc, argv);
}
