#include "CfgTestHelpers.h"

#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

TEST(CfgCompilerTest, ScriptsCompileToTheExpectedCode) {
  const struct {
    const char* mScript;
    const char* mListing;
  } kCases[] = {
      // Declarations with initialisers, && with its short cut, a block scope, postfix and prefix ++.
      {"property int p = 3;\nvar bool b;\nif (b && p > 1) { var float f = 1.5; f++; } else ++p;\n",
       "0:\tLoad Const Int \"3\"\r\n3:\tStore Property \"p\" [0:0]\r\n6:\tPop\r\n7:\tLoad Var \"b\" [0:2]\r\n"
       "10:\tCopy\r\n11:\tJf @21\r\n13:\tPop\r\n14:\tLoad Property \"p\" [0:0]\r\n17:\tLoad Const Int "
       "\"1\"\r\n"
       "20:\tCmpGT\r\n21:\tJf @44\r\n23:\tLoad Const Float \"1.500000\"\r\n26:\tStore Var \"f\" "
       "[1:0]\r\n29:\tPop\r\n"
       "30:\tLoad Var \"f\" [1:0]\r\n33:\tLoad Var \"f\" [1:0]\r\n36:\tInc\r\n37:\tStore Var \"f\" "
       "[1:0]\r\n40:\tPop\r\n"
       "41:\tPop\r\n42:\tJmp @52\r\n44:\tLoad Property \"p\" [0:0]\r\n47:\tInc\r\n48:\tStore Property \"p\" "
       "[0:0]\r\n"
       "51:\tPop\r\n"},
      // A function with parameters stored last to first, ||, a call and a cast; sibling blocks reuse a name.
      {"function (bool) F(int a, string s) { return !a || s == \"x\"; }\n"
       "{ var int y = cast<int>(call F(1, \"x\")); }\n{ var int y; y--; }\n",
       "0:\tJmp @30\r\n2:\tStore Var \"s\" [1:1]\r\n5:\tPop\r\n6:\tStore Var \"a\" [1:0]\r\n9:\tPop\r\n"
       "10:\tLoad Var \"a\" [1:0]\r\n13:\tLNot\r\n14:\tCopy\r\n15:\tJt @25\r\n17:\tPop\r\n18:\tLoad Var "
       "\"s\" [1:1]\r\n"
       "21:\tLoad Const String \"x\"\r\n24:\tCmpEQ\r\n25:\tRet\r\n26:\tLoad Const Bool "
       "\"false\"\r\n29:\tRet\r\n"
       "30:\tLoad Const Int \"1\"\r\n33:\tLoad Const String \"x\"\r\n36:\tCall @2\r\n38:\tCastInt\r\n"
       "39:\tStore Var \"y\" [2:0]\r\n42:\tPop\r\n43:\tLoad Var \"y\" [3:0]\r\n46:\tLoad Var \"y\" "
       "[3:0]\r\n49:\tDec\r\n"
       "50:\tStore Var \"y\" [3:0]\r\n53:\tPop\r\n54:\tPop\r\n"},
      // Empty bodies, a bare return, character and hexadecimal literals, shifts; an assignment's plain
      // name on the left emits no load.
      {"function G { return; }\nfunction (int) H { }\nvar int z = 'A' ^ 0x0F;\nz = z << 2 >> 1;\n",
       "0:\tJmp @10\r\n2:\tLoad Const Bool \"false\"\r\n5:\tRet\r\n6:\tLoad Const Bool "
       "\"false\"\r\n9:\tRet\r\n"
       "10:\tJmp @17\r\n12:\tNop\r\n13:\tLoad Const Bool \"false\"\r\n16:\tRet\r\n17:\tLoad Const Int "
       "\"65\"\r\n"
       "20:\tLoad Const Int \"15\"\r\n23:\tBXor\r\n24:\tStore Var \"z\" [0:0]\r\n27:\tPop\r\n28:\tLoad Var "
       "\"z\" [0:0]\r\n"
       "31:\tLoad Const Int \"2\"\r\n34:\tShl\r\n35:\tLoad Const Int \"1\"\r\n38:\tShr\r\n39:\tStore Var "
       "\"z\" [0:0]\r\n"
       "42:\tPop\r\n"},
      // Comments, an empty statement and block, and a stray character are all skipped or Nop.
      {"// line\n/* block\n * more */ ; {} # var int k = -2; log(k);\n",
       "0:\tNop\r\n1:\tNop\r\n2:\tLoad Const Int \"2\"\r\n5:\tNeg\r\n6:\tStore Var \"k\" [0:0]\r\n9:\tPop\r\n"
       "10:\tLoad Var \"k\" [0:0]\r\n13:\tLog\r\n"},
  };
  CfgTestCompiler c;
  for (const auto& aCase : kCases) {
    EXPECT_TRUE(c.Compile(aCase.mScript)) << c.mError;
    EXPECT_EQ(aCase.mListing, c.Listing()) << aCase.mScript;
  }
}

TEST(CfgCompilerTest, SemanticErrorsNameFileLineAndColumn) {
  // Keywords and punctuation leave no tokens in the tree, so a node's position is that of the first
  // name or literal below it (or, failing that, above it).
  const struct {
    const char* mScript;
    const char* mError;
  } kCases[] = {
      {"x = 1;", "test.cfg(1) : semantic error(1) : \"x\" : Unrecognized symbol"},
      {"var int a;\n  var float a;", "test.cfg(2) : semantic error(13) : \"a\" : Duplicate symbol"},
      {"var int g;\nfunction F(int g) { }", "test.cfg(2) : semantic error(16) : \"g\" : Duplicate symbol"},
      {"var int g;\nfunction F { var bool g; }",
       "test.cfg(2) : semantic error(23) : \"g\" : Duplicate symbol"},
      {"function F { }\nfunction F { }", "test.cfg(2) : semantic error(10) : \"F\" : Duplicate function"},
      {"var int x = call F();\nfunction (int) F { return 1; }",
       "test.cfg(1) : semantic error(18) : \"F\" : Unrecognized function"},
      {"function F(int a, int b) { }\ncall F();",
       "test.cfg(2) : semantic error(6) : \"F\" : Found 0 call arguments, expected 2"},
      {"function F { }\ncall F(1, 2, 3);",
       "test.cfg(2) : semantic error(6) : \"F\" : Found 3 call arguments, expected 0"},
      {"return 1;", "test.cfg(1) : semantic error(8) : Return expression not expected for this function"},
      {"function (int) F { return; }",
       "test.cfg(1) : semantic error(16) : Return expression expected for this function"},
      {"var int x;\n5 = x;",
       "test.cfg(2) : semantic error(1) : operator '=' cannot be used with read-only expressions on the left "
       "side"},
      {"var int x;\ntrue = x;",
       "test.cfg(2) : semantic error(1) : operator '=' cannot be used with read-only expressions on the left "
       "side"},
      {"var string s;\ns++;",
       "test.cfg(2) : semantic error(1) : operator '++' and '--' can only be used with int and float types"},
      {"--3;",
       "test.cfg(1) : semantic error(3) : operator '++' and '--' cannot be used with read-only expressions"},
      {"var int x = (1 + 2)++;",
       "test.cfg(1) : semantic error(14) : operator '++' and '--' cannot be used with read-only expressions"},
      {"var bool b = -true;",
       "test.cfg(1) : semantic error(15) : operator '-' can only be used with int and float types"},
      {"var int x = ~1.0;",
       "test.cfg(1) : semantic error(14) : operator '~' can only be used with int types"},
      {"var int x = !\"s\";",
       "test.cfg(1) : semantic error(14) : operator '!' can only be used with int and bool types"},
      {"var int x = \"s\" * 2;",
       "test.cfg(1) : semantic error(13) : operators '*', '/', '%', and '-' can only be used with int and "
       "float types"},
      {"var int x = true + true;",
       "test.cfg(1) : semantic error(13) : operators '+' can only be used with int, float, and string types"},
      {"var int x = 1.0 << 2;",
       "test.cfg(1) : semantic error(13) : operators '<<', '>>', '&', '^', and '|' can only be used with int "
       "types"},
      {"var bool x = \"a\" < \"b\";",
       "test.cfg(1) : semantic error(14) : operators '<', '>', <=', and '>=' can only be used with int and "
       "float types"},
      // A call of a function without a return type has type none.
      {"function F { }\nvar int x = -call F();",
       "test.cfg(2) : semantic error(19) : operator '-' can only be used with int and float types"},
  };
  CfgTestCompiler c;
  for (const auto& aCase : kCases) {
    EXPECT_FALSE(c.Compile(aCase.mScript)) << aCase.mScript;
    EXPECT_EQ(aCase.mError, c.mError) << aCase.mScript;
  }
}

TEST(CfgCompilerTest, AcceptedOddities) {
  CfgTestCompiler c;
  // An assignable left side other than a name; a declared int holding a string; a bool promoted to int.
  ASSERT_TRUE(
      c.Compile("var int x = 1;\nx++ = 3;\nvar int s = \"text\";\nvar int t = true & 1;\n"
                "function (int) F { return x; }\nfunction (string) S { return s; }\n"))
      << c.mError;
  c.Run();
  EXPECT_EQ(3, c.Run("F").GetInteger());
  EXPECT_EQ(Fayn::CfgValueType_String, c.Run("S").GetType());

  // else belongs to the nearest if.
  ASSERT_TRUE(c.Compile(
      "var int x;\nfunction (int) F(bool a, bool b) { x = 0; if (a) if (b) x = 1; else x = 2; return x; }\n"
      "function (int) TF { return call F(true, false); }\nfunction (int) FF { return call F(false, false); "
      "}\n"))
      << c.mError;
  EXPECT_EQ(2, c.Run("TF").GetInteger());
  EXPECT_EQ(0, c.Run("FF").GetInteger());
}

TEST(CfgCompilerTest, SyntaxErrors) {
  const struct {
    const char* mScript;
    const char* mError;
  } kCases[] = {
      // No tree without a parser failure: the parser's initial message and position.
      {"", "test.cfg(0) : syntax error(0) : "},
      {"  // nothing\n/* at all */\n", "test.cfg(0) : syntax error(0) : "},
      {"var int x;\n/* open",
       "test.cfg(2) : syntax error(1) : Found block comment without terminating \"*/\""},
      {"var int = 3;", "test.cfg(1) : syntax error(9) : Found \"=\""},
      {"function F() { }", "test.cfg(1) : syntax error(12) : Found \")\""},
      {"while (1) { }", "test.cfg(1) : syntax error(7) : Found \"(\""},
      // Script text inside a message is never taken as a format.
      {"var int %s;", "test.cfg(1) : syntax error(9) : Found \"%\""},
  };
  for (const auto& aCase : kCases) {
    // A fresh compiler for each, so that no earlier failure lingers in the parser.
    CfgTestCompiler c;
    EXPECT_FALSE(c.Compile(aCase.mScript)) << aCase.mScript;
    EXPECT_EQ(aCase.mError, c.mError) << aCase.mScript;
  }
}

TEST(CfgCompilerTest, CompilesFilesThroughTheApplicationOrDirectly) {
  TestSupport::ScopedTempFolder aFolder("cfg");
  const std::string aPath = aFolder.Join("Files.cfg");
  TestSupport::WriteFile(aPath, "function (int) F { return 41 + 1; }\n");
  Fayn::ICfgCompiler* aCompiler = Fayn::ICfgCompiler::CompilerCreate();
  std::string anError = "stale";

  // A missing file: null with an empty text.
  EXPECT_EQ(nullptr, aCompiler->CompilerCreateMachineFromFile(aFolder.Join("missing.cfg").c_str(), anError));
  EXPECT_EQ("", anError);

  for (int aPass = 0; aPass < 2; aPass++) {
    std::unique_ptr<Fayn::FaynAppBase> anApp;
    if (aPass == 1) anApp = std::make_unique<Fayn::FaynAppBase>();  // read through the application object
    Fayn::ICfgMachine* aMachine = aCompiler->CompilerCreateMachineFromFile(aPath.c_str(), anError);
    ASSERT_NE(nullptr, aMachine) << anError;
    Fayn::CfgMachineValue aResult;
    EXPECT_TRUE(aMachine->MachineExecuteFunction("F", &aResult));
    EXPECT_EQ(42, aResult.GetInteger());
    aMachine->MachineDestroy();
  }

  // The file name appears in messages.
  TestSupport::WriteFile(aPath, "\n\n  y = 2;\n");
  EXPECT_EQ(nullptr, aCompiler->CompilerCreateMachineFromFile(aPath.c_str(), anError));
  EXPECT_EQ(aPath + "(3) : semantic error(3) : \"y\" : Unrecognized symbol", anError);
  aCompiler->CompilerDestroy();
}

TEST(CfgCompilerTest, DeepAndLongScriptsStayWithinBounds) {
  CfgTestCompiler c;
  // Nesting up to the parser's stack compiles and runs; beyond it is a syntax error, not a crash.
  const auto Nested = [](int theDepth) {
    return "var int x = " + std::string(theDepth, '(') + "-1" + std::string(theDepth, ')') + ";\n" +
           std::string(theDepth, '{') + "x = -x;" + std::string(theDepth, '}') + "\n";
  };
  ASSERT_TRUE(c.Compile(Nested(150))) << c.mError;
  EXPECT_TRUE(c.Compile(Nested(5000)) == false);
  EXPECT_NE(std::string::npos, c.mError.find("Parse stack overflow")) << c.mError;

  // A long left-recursive expression nests its tree without using the parse stack; the walk refuses
  // it rather than overflow the call stack, and reports where it starts.
  for (const char* anOperator : {"+1", "&&true", "++"}) {
    std::string aChain = std::string("var int a;\nfunction F { a") +
                         (anOperator[0] == '+' && anOperator[1] == '+' ? "" : "=a");
    for (int i = 0; i < 20000; i++) aChain += anOperator;
    aChain += "; }\n";
    EXPECT_FALSE(c.Compile(aChain)) << anOperator;
    EXPECT_NE(std::string::npos, c.mError.find("test.cfg(2) : semantic error(")) << c.mError;
    EXPECT_NE(std::string::npos, c.mError.find("Nested too deeply")) << c.mError;
  }
  std::string aSum = "function (int) S { return 0";
  for (int i = 0; i < 300; i++) aSum += "+1";
  ASSERT_TRUE(c.Compile(aSum + "; }\n")) << c.mError;
  EXPECT_EQ(300, c.Run("S").GetInteger());

  // A long statement list is walked without deep recursion.
  std::string aLong = "var int n;\n";
  for (int i = 0; i < 20000; i++) aLong += "n++;\n";
  aLong += "function (int) N { return n; }\n";
  ASSERT_TRUE(c.Compile(aLong)) << c.mError;
  c.Run();
  EXPECT_EQ(20000, c.Run("N").GetInteger());
}
