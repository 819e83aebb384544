/*
 * Compiles a small script that defines and calls its own function, then prints the compiler's
 * listing and the integer result of running it.
 */
#include "CfgTestHelpers.h"

#include <gtest/gtest.h>

TEST(CfgCompilerTest, Scratch)
{
    CfgTestCompiler c;
    c.Compile("var int x = 1;\nfunction (int) F(int a, float b) { if (a) return a + 1; else return 2; }\nx = call F(3, 1.5);\nlog(\"hi\" + x);");
    printf("%s\n", c.Listing().c_str());
    printf("%d\n", c.Run().GetInteger());
}
