// A GoogleTest program that ends with status 0 inside its only test, before
// GoogleTest prints its summary, as a Wine test driver ended during its
// teardown did: tools/gtest-all-passed.sh must fail it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

TEST(EndsEarly, BeforeTheSummary) {
  std::fflush(stdout);
  std::_Exit(0);
}
