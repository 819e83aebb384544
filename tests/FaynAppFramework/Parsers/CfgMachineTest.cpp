#include "CfgTestHelpers.h"

#include "FaynAppFramework/Parsers/Config/CfgMachine.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

using Fayn::CfgMachineValue;
using Machine = Fayn::CfgCompiler::CfgMachine;

namespace {

// Runs "return EXPR;" in a function. s is declared int but holds a string and bt holds a bool, so that
// run-time rules can be reached past the compiler's type checks.
CfgMachineValue Evaluate(CfgTestCompiler& c, const std::string& theExpression) {
  const std::string aScript =
      "var int s = \"a\"; var int bt = true; var float nan = 0.0 / 0.0;\n"
      "function (int) F { return " +
      theExpression + "; }\n";
  EXPECT_TRUE(c.Compile(aScript)) << theExpression << ": " << c.mError;
  c.Run();
  return c.Run("F");
}

}  // namespace

TEST(CfgMachineTest, OperatorsFollowTheRunTimeTypes) {
  using T = Fayn::ECfgMachineValueType;
  const struct {
    const char* mExpression;
    T mType;
    const wchar_t* mText;
  } kCases[] = {
      // Strings join with anything; other string arithmetic gives "".
      {"\"a\" + 1", Fayn::CfgValueType_String, L"a1"},
      {"1.5 + \"x\"", Fayn::CfgValueType_String, L"1.500000x"},
      {"s - 1", Fayn::CfgValueType_String, L""},
      {"s * 2", Fayn::CfgValueType_String, L""},
      // Integer division truncates, the remainder takes the left sign, floats use fmod.
      {"7 / 2", Fayn::CfgValueType_Int, L"3"},
      {"-7 / 2", Fayn::CfgValueType_Int, L"-3"},
      {"-7 % 2", Fayn::CfgValueType_Int, L"-1"},
      {"5.5 % 2.0", Fayn::CfgValueType_Float, L"1.500000"},
      {"7 / 2.0", Fayn::CfgValueType_Float, L"3.500000"},
      // Shifts take the count modulo 32; >> keeps the sign.
      {"1 << 33", Fayn::CfgValueType_Int, L"2"},
      {"-8 >> 1", Fayn::CfgValueType_Int, L"-4"},
      {"-1 << 1", Fayn::CfgValueType_Int, L"-2"},
      {"1 << -1", Fayn::CfgValueType_Int, L"-2147483648"},
      {"6 & 3 | 8 ^ 1", Fayn::CfgValueType_Int, L"11"},
      {"~5", Fayn::CfgValueType_Int, L"-6"},
      {"true & 1", Fayn::CfgValueType_Int, L"1"},
      // Division by zero and overflow never trap: 32-bit wrapping, guarded division.
      {"5 / 0", Fayn::CfgValueType_Int, L"0"},
      {"5 % 0", Fayn::CfgValueType_Int, L"0"},
      {"(-2147483647 - 1) / -1", Fayn::CfgValueType_Int, L"-2147483648"},
      {"(-2147483647 - 1) % -1", Fayn::CfgValueType_Int, L"0"},
      {"2147483647 + 1", Fayn::CfgValueType_Int, L"-2147483648"},
      {"65536 * 65536", Fayn::CfgValueType_Int, L"0"},
      {"-(-2147483647 - 1)", Fayn::CfgValueType_Int, L"-2147483648"},
      {"cast<int>(1e300)", Fayn::CfgValueType_Int, L"2147483647"},
      {"cast<int>(-1e300)", Fayn::CfgValueType_Int, L"-2147483648"},
      {"cast<int>(nan)", Fayn::CfgValueType_Int, L"0"},
      // Comparisons: strings ignore case, bools only compare for equality, NaN is unordered.
      {"\"ABC\" == \"abc\"", Fayn::CfgValueType_Bool, L"true"},
      {"1 == \"1\"", Fayn::CfgValueType_Bool, L"true"},
      {"true == \"TRUE\"", Fayn::CfgValueType_Bool, L"true"},
      {"true == 1", Fayn::CfgValueType_Bool, L"true"},
      {"bt < bt", Fayn::CfgValueType_Bool, L"false"},
      {"bt <= bt", Fayn::CfgValueType_Bool, L"false"},
      {"s < s", Fayn::CfgValueType_Bool, L"false"},
      {"s <= s", Fayn::CfgValueType_Bool, L"false"},
      {"nan == nan", Fayn::CfgValueType_Bool, L"false"},
      {"nan != nan", Fayn::CfgValueType_Bool, L"true"},
      {"nan < 1.0", Fayn::CfgValueType_Bool, L"false"},
      {"-3 < 2", Fayn::CfgValueType_Bool, L"true"},
      // && and || leave the deciding operand as it is.
      {"0 || 5", Fayn::CfgValueType_Int, L"5"},
      {"2 && 3", Fayn::CfgValueType_Int, L"3"},
      {"0 && 3", Fayn::CfgValueType_Int, L"0"},
      {"!5", Fayn::CfgValueType_Int, L"0"},
      {"!0", Fayn::CfgValueType_Int, L"1"},
      {"!bt", Fayn::CfgValueType_Bool, L"false"},
      {"cast<string>(2.5)", Fayn::CfgValueType_String, L"2.500000"},
      {"cast<bool>(\"true\")", Fayn::CfgValueType_Bool, L"true"},
      {"cast<float>(\"2.25\")", Fayn::CfgValueType_Float, L"2.250000"},
      // Literals.
      {"1e3", Fayn::CfgValueType_Float, L"1000.000000"},
      {"1.5e3", Fayn::CfgValueType_Float, L"1500.000000"},
      {"2.5E-1", Fayn::CfgValueType_Float, L"0.250000"},
      {".5", Fayn::CfgValueType_Float, L"0.500000"},
      {"5.", Fayn::CfgValueType_Float, L"5.000000"},
      {"0x1F", Fayn::CfgValueType_Int, L"31"},
      {"'A'", Fayn::CfgValueType_Int, L"65"},
      {"'\\n'", Fayn::CfgValueType_Int, L"92"},
      {"'ab'", Fayn::CfgValueType_Int, L"97"},
      {"'\xE9'", Fayn::CfgValueType_Int, L"-23"},
      {"\"a\\\"b\"", Fayn::CfgValueType_String, L"a\\\"b"},
  };
  CfgTestCompiler aCompiler;
  for (const auto& c : kCases) {
    const CfgMachineValue aValue = Evaluate(aCompiler, c.mExpression);
    EXPECT_EQ(c.mType, aValue.GetType()) << c.mExpression;
    EXPECT_EQ(std::wstring(c.mText), aValue.GetString()) << c.mExpression;
  }
}

TEST(CfgMachineTest, IncrementAndDecrementWrapAndKeepTheirValueRules) {
  CfgTestCompiler c;
  ASSERT_TRUE(c.Compile(
      "var int m = 2147483647; var int n = -2147483647 - 1; var float f = 0.5;\n"
      "var int post; var int pre;\n"
      "post = m++; pre = --n; f++;\n"
      "function (string) Show { return m + \" \" + n + \" \" + post + \" \" + pre + \" \" + f; }\n"))
      << c.mError;
  c.Run();
  EXPECT_EQ(L"-2147483648 2147483647 2147483647 2147483647 1.500000", c.Run("Show").GetString());
}

TEST(CfgMachineTest, SymbolsKeepOneValueAcrossCallsAndRuns) {
  CfgTestCompiler c;
  ASSERT_TRUE(
      c.Compile("var int x;\n"
                "function (int) Deep(int n) { var int mine = n; if (n > 0) call Deep(n - 1); return mine; }\n"
                "function (int) Top { return call Deep(2); }\n"
                "function Store { x = 1.5; }\n"
                "function (int) Count { var int k; k = k + 1; return k; }\n"))
      << c.mError;
  // The inner call overwrote the caller's local.
  EXPECT_EQ(0, c.Run("Top").GetInteger());
  // A float stored into an int symbol makes it a float.
  c.Run("Store");
  EXPECT_EQ(Fayn::CfgValueType_Bool, c.Run("Store").GetType());
  EXPECT_EQ(Fayn::CfgValueType_Float,
            static_cast<Machine*>(c.mMachine)->GetGlobalScope()->GetSymbol("x")->mValue.GetType());
  // Values persist between executions.
  EXPECT_EQ(1, c.Run("Count").GetInteger());
  EXPECT_EQ(2, c.Run("Count").GetInteger());
}

TEST(CfgMachineTest, ExecuteFunctionResults) {
  CfgTestCompiler c;
  ASSERT_TRUE(c.Compile("var int x = 1;\nfunction (int) F { return 7; }\nfunction G { }\n")) << c.mError;
  CfgMachineValue aResult(Fayn::CfgValueType_String);
  aResult.mString = L"kept";
  // The global code ends without a top-level return: the result is untouched.
  EXPECT_TRUE(c.mMachine->MachineExecuteFunction(nullptr, &aResult));
  EXPECT_EQ(L"kept", aResult.mString);
  // An unknown or differently cased name: false, result untouched.
  EXPECT_FALSE(c.mMachine->MachineExecuteFunction("Missing", &aResult));
  EXPECT_FALSE(c.mMachine->MachineExecuteFunction("f", &aResult));
  EXPECT_EQ(L"kept", aResult.mString);
  EXPECT_TRUE(c.mMachine->MachineExecuteFunction("F", nullptr));
  // A function that declares no type and does not return answers false.
  EXPECT_TRUE(c.mMachine->MachineExecuteFunction("G", &aResult));
  EXPECT_EQ(Fayn::CfgValueType_Bool, aResult.GetType());
  EXPECT_FALSE(aResult.GetBoolean());

  // A return at the outermost level ends the global code.
  ASSERT_TRUE(c.Compile("var int x = 1;\nreturn;\nx = 2;\n")) << c.mError;
  CfgMachineValue aGlobal;
  c.mMachine->MachineExecuteFunction(nullptr, &aGlobal);
  EXPECT_EQ(Fayn::CfgValueType_Bool, aGlobal.GetType());
  EXPECT_EQ(1, static_cast<Machine*>(c.mMachine)->GetGlobalScope()->GetSymbol("x")->mValue.GetInteger());
}

TEST(CfgMachineTest, HandWrittenCodeNeverFaults) {
  // Code the compiler does not make: empty pops, a bad symbol, unknown words, jumps and operands past
  // the end. None of it may stop the program.
  const struct {
    std::vector<uint32_t> mCode;
    Fayn::ECfgMachineValueType mType;
  } kCases[] = {
      {{Fayn::CfgOp_Ret}, Fayn::CfgValueType_None},
      {{Fayn::CfgOp_Pop, Fayn::CfgOp_Add, Fayn::CfgOp_Neg, Fayn::CfgOp_Ret}, Fayn::CfgValueType_None},
      {{Fayn::CfgOp_Load, 9, 9, Fayn::CfgOp_Store, 0, 99, Fayn::CfgOp_Ret}, Fayn::CfgValueType_None},
      {{99, 1000, Fayn::CfgOp_Load, 0, 0, Fayn::CfgOp_Ret}, Fayn::CfgValueType_Int},
      {{Fayn::CfgOp_Jmp, 1000}, Fayn::CfgValueType_String},
      {{Fayn::CfgOp_Load, 0}, Fayn::CfgValueType_String},
      {{Fayn::CfgOp_Call, 0}, Fayn::CfgValueType_None},  // endless recursion ends at the depth cap
  };
  for (const auto& c : kCases) {
    Machine aMachine(nullptr);
    Fayn::CfgCompiler::CfgSymbol* aSymbol = aMachine.GetGlobalScope()->AddTempSymbol(
        Fayn::CfgCompiler::SymbolType_Constant, Fayn::CfgValueType_Int);
    aSymbol->mValue.mInteger = 4;
    aMachine.mCode = c.mCode;
    CfgMachineValue aResult(Fayn::CfgValueType_String);
    EXPECT_TRUE(aMachine.MachineExecuteFunction(nullptr, &aResult));
    EXPECT_EQ(c.mType, aResult.GetType()) << c.mCode[0];
  }
}

TEST(CfgMachineTest, RunawayRecursionEndsAsAnEmptyReturn) {
  CfgTestCompiler c;
  ASSERT_TRUE(
      c.Compile("var int calls;\n"
                "function (int) Forever { calls++; return call Forever(); }\n"
                "function Twice { calls++; call Twice(); call Twice(); }\n"))
      << c.mError;
  CfgMachineValue aResult(Fayn::CfgValueType_Int);
  EXPECT_TRUE(c.mMachine->MachineExecuteFunction("Forever", &aResult));
  EXPECT_EQ(Fayn::CfgValueType_None, aResult.GetType());
  Fayn::CfgCompiler::CfgSymbol* aCalls =
      static_cast<Machine*>(c.mMachine)->GetGlobalScope()->GetSymbol("calls");
  EXPECT_EQ(int(Machine::kMaxCallDepth) + 1, aCalls->mValue.GetInteger());

  // Branching recursion would take exponential time: a step budget ends it.
  static_cast<Machine*>(c.mMachine)->mMaxSteps = 100000;
  aResult.Init(Fayn::CfgValueType_Int);
  EXPECT_TRUE(c.mMachine->MachineExecuteFunction("Twice", &aResult));
  EXPECT_EQ(Fayn::CfgValueType_None, aResult.GetType());
  // The machine stays usable.
  EXPECT_TRUE(c.mMachine->MachineExecuteFunction(nullptr, nullptr));
}

TEST(CfgMachineTest, LongStringsAreBounded) {
  // Doubling a string sixteen times within the step budget used to need gigabytes.
  CfgTestCompiler c;
  ASSERT_TRUE(
      c.Compile("var string s = \"ab\"; var int n;\n"
                "function (int) Grow { s = s + s; n++; return call Grow(); }\n"))
      << c.mError;
  c.Run();
  CfgMachineValue aResult(Fayn::CfgValueType_Int);
  EXPECT_TRUE(c.mMachine->MachineExecuteFunction("Grow", &aResult));
  EXPECT_EQ(Fayn::CfgValueType_None, aResult.GetType());
  Fayn::CfgCompiler::CfgScope* aGlobals = static_cast<Machine*>(c.mMachine)->GetGlobalScope();
  EXPECT_EQ(Machine::kMaxStringLength, aGlobals->GetSymbol("s")->mValue.mString.size());
  EXPECT_EQ(15, aGlobals->GetSymbol("n")->mValue.GetInteger());

  // Copying long strings draws on the step budget by their length, or a budget's worth of such steps
  // would run for hours.
  ASSERT_TRUE(
      c.Compile("var string s = \"ab\"; var int d; var int e; var int n;\n"
                "function Grow { s = s + s; if (d < 13) { d++; call Grow(); } }\n"
                "function Copy { var string t; t = s + s; n++;\n"
                "                if (e < 40) { e++; call Copy(); call Copy(); e--; } }\n"))
      << c.mError;
  c.Run();
  c.Run("Grow");
  Fayn::CfgCompiler::CfgScope* aCopyGlobals = static_cast<Machine*>(c.mMachine)->GetGlobalScope();
  ASSERT_EQ(Machine::kMaxStringLength / 2, aCopyGlobals->GetSymbol("s")->mValue.mString.size());
  static_cast<Machine*>(c.mMachine)->mMaxSteps = 100000;
  c.Run("Copy");
  const int aCopies = aCopyGlobals->GetSymbol("n")->mValue.GetInteger();
  EXPECT_GT(aCopies, 0);
  EXPECT_LT(aCopies, 100);  // some thousands if only the operations counted
}

TEST(CfgMachineTest, HeldTextIsCappedWithinTheStepBudget) {
  // Each program first doubles s to the longest string, then tries to hold many copies of it at once:
  // on the stack through deep recursion, or in many variables. Without a cap either holds gigabytes
  // within the step budget; with it the run ends like one over budget, having held at most the cap.
  const std::string aGrow =
      "var string s = \"ab\"; var int d; var int n;\n"
      "function Grow { s = s + s; if (d < 14) { d++; call Grow(); } }\n";
  std::string aVariables;
  std::string aFill;
  for (int i = 0; i < 100; ++i) {
    aVariables += "var string a" + std::to_string(i) + ";\n";
    aFill += "a" + std::to_string(i) + " = s; n++;\n";
  }
  const struct {
    const char* what;
    std::string script;
  } aCases[] = {
      {"stack", aGrow + "function (string) Hold { n++; return s + call Hold(); }\n"},
      {"variables", aGrow + aVariables + "function (string) Hold {\n" + aFill + "return s; }\n"},
  };
  const size_t aMostCopies = Machine::kMaxHeldChars / Machine::kMaxStringLength;
  for (const auto& aCase : aCases) {
    CfgTestCompiler c;
    ASSERT_TRUE(c.Compile(aCase.script)) << aCase.what << ": " << c.mError;
    c.Run();
    c.Run("Grow");
    Fayn::CfgCompiler::CfgScope* aGlobals = static_cast<Machine*>(c.mMachine)->GetGlobalScope();
    ASSERT_EQ(Machine::kMaxStringLength, aGlobals->GetSymbol("s")->mValue.mString.size()) << aCase.what;
    CfgMachineValue aResult(Fayn::CfgValueType_Int);
    EXPECT_TRUE(c.mMachine->MachineExecuteFunction("Hold", &aResult)) << aCase.what;
    EXPECT_EQ(Fayn::CfgValueType_None, aResult.GetType()) << aCase.what;
    const int aCopies = aGlobals->GetSymbol("n")->mValue.GetInteger();
    EXPECT_GT(aCopies, 8) << aCase.what;
    EXPECT_LE(size_t(aCopies), aMostCopies) << aCase.what;
  }
}

TEST(CfgMachineTest, LogTextIsNeverAFormat) {
  CfgTestCompiler c;
  ASSERT_TRUE(c.Compile("log(\"100%s %n %d\" + 5);\n")) << c.mError;
  Fayn::CfgSetDebugEcho(true);
  testing::internal::CaptureStderr();
  c.Run();
  const std::string anOutput = testing::internal::GetCapturedStderr();
  Fayn::CfgSetDebugEcho(false);
  EXPECT_EQ("CFGLOG: 100%s %n %d5\n", anOutput);
}

TEST(CfgMachineTest, ListingGoesToAFileWithCrLfLines) {
  TestSupport::ScopedTempFolder aFolder("cfg");
  const std::string aPath = aFolder.Join("Listing.txt");

  Machine anEmpty(nullptr);
  EXPECT_FALSE(anEmpty.MachineDisassembleToFile(aPath.c_str()));
  EXPECT_FALSE(std::ifstream(aPath).good());

  CfgTestCompiler c;
  ASSERT_TRUE(c.Compile("var int x = 2;\nx = -x;\n")) << c.mError;
  ASSERT_TRUE(c.mMachine->MachineDisassembleToFile(aPath.c_str()));
  EXPECT_EQ(
      "0:\tLoad Const Int \"2\"\r\n3:\tStore Var \"x\" [0:0]\r\n6:\tPop\r\n7:\tLoad Var \"x\" [0:0]\r\n"
      "10:\tNeg\r\n11:\tStore Var \"x\" [0:0]\r\n14:\tPop\r\n",
      TestSupport::ReadFile(aPath));
  EXPECT_FALSE(c.mMachine->MachineDisassembleToFile("/nonexistent-folder/a/b/listing.txt"));
}
