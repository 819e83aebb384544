/*
 * Registers one empty test, which passes once the binary links and runs.
 */
#include <gtest/gtest.h>
TEST(PlovaSmoke, Nothing) {}
