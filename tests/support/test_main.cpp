// GoogleTest entry point: runs headless and tells tests where the build and the sources are, unless the
// environment says otherwise.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("REBUS_BIN_DIR", REBUS_TEST_BIN_DIR, 0);
  setenv("REBUS_SOURCE_DIR", REBUS_TEST_SOURCE_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
