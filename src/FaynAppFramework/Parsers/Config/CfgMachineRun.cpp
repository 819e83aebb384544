// The config machine's interpreter: a stack machine over the code words, with typed values and a
// separate call stack. Integer arithmetic wraps at 32 bits and never traps.
#include "FaynAppFramework/Parsers/Config/CfgCompiler.h"

#include "System/WideString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Fayn {

namespace {

// Runs compiled code against a stack of typed values. Execute fetches a word, reads its operands
// from the words after it, pops values, hands them to Arithmetic, Bitwise, Compare, Unary or Cast,
// and pushes the result. ValueStack keeps a character count and a charge that the loop reads after
// each instruction. Variables live in the machine's symbols rather than on the stack, so they and
// mSymbolChars carry over between runs. Steps, call depth, joined string length and held text are
// limited, and passing a limit ends the run with a result of type none.
typedef CfgMachineValue Value;

// The stack counts the characters of its strings, and charges steps for each string moved on or off by
// its length: copying text costs in proportion to it.
class ValueStack {
 public:
  std::vector<Value> mValues;
  size_t mChars = 0;
  // Steps owed for text moved since the loop last collected them. Execute adds this to its step
  // count and sets it back to 0 after each instruction.
  uint64_t mCharge = 0;

  void Push(const Value& theValue) {
    Arrived(theValue);
    mValues.push_back(theValue);
  }
  void Push(Value&& theValue) {
    // The length has to be counted before the move, which may leave theValue's string empty.
    Arrived(theValue);
    mValues.push_back(std::move(theValue));
  }
  // Popping an empty stack gives a value of type none.
  Value Pop() {
    if (mValues.empty()) return Value();
    Value aValue = std::move(mValues.back());
    mValues.pop_back();
    // Counted on the local copy, since the stack's own element is already gone.
    Left(aValue);
    return aValue;
  }
  // Dropping everything at once adds no charge, unlike popping the values one by one.
  void Clear() {
    mValues.clear();
    mChars = 0;
  }

 private:
  void Arrived(const Value& theValue) {
    // Whole-number division, so a string shorter than kCharsPerStep moves without charge.
    mCharge += theValue.mString.size() / CfgCompiler::CfgMachine::kCharsPerStep;
    mChars += theValue.mString.size();
  }
  void Left(const Value& theValue) {
    mCharge += theValue.mString.size() / CfgCompiler::CfgMachine::kCharsPerStep;
    mChars -= theValue.mString.size();
  }
};

// Signed overflow is undefined in C++, so sums are done on unsigned words and converted back.
// 2147483647 + 1 becomes 0x80000000, which reads as -2147483648.
int32_t Wrap(uint32_t theValue) { return static_cast<int32_t>(theValue); }
uint32_t Bits(int32_t theValue) { return static_cast<uint32_t>(theValue); }

int32_t IntDiv(int32_t theLeft, int32_t theRight) {
  if (theRight == 0) return 0;
  // The true quotient, 2147483648, does not fit in 32 bits, and the plain division can trap. The
  // wrapped quotient is the left operand itself.
  if (theLeft == std::numeric_limits<int32_t>::min() && theRight == -1) return theLeft;
  return theLeft / theRight;
}

int32_t IntMod(int32_t theLeft, int32_t theRight) {
  // The remainder by -1 is 0 for every number, and answering early avoids the same overflow as in
  // IntDiv for the smallest int.
  if (theRight == 0 || theRight == -1) return 0;
  return theLeft % theRight;
}

// Both operands are converted to the larger of their two types, which is also the type of the
// result. Int 1 plus string "2" gives the string "12". Combinations with no branch here, such as
// two bools or a string minus a string, give the zero or empty value of that type.
Value Arithmetic(uint32_t theOp, const Value& theLeft, const Value& theRight) {
  const ECfgMachineValueType aType = Value::GetPromotedDataType(theLeft.GetType(), theRight.GetType());
  Value aResult(aType);
  if (aType == CfgValueType_Int) {
    const int32_t l = theLeft.GetInteger();
    const int32_t r = theRight.GetInteger();
    switch (theOp) {
      case CfgOp_Mul:
        aResult.mInteger = Wrap(Bits(l) * Bits(r));
        break;
      case CfgOp_Div:
        aResult.mInteger = IntDiv(l, r);
        break;
      case CfgOp_Mod:
        aResult.mInteger = IntMod(l, r);
        break;
      case CfgOp_Add:
        aResult.mInteger = Wrap(Bits(l) + Bits(r));
        break;
      case CfgOp_Sub:
        aResult.mInteger = Wrap(Bits(l) - Bits(r));
        break;
      default:
        break;
    }
  } else if (aType == CfgValueType_Float) {
    const double l = theLeft.GetDouble();
    const double r = theRight.GetDouble();
    switch (theOp) {
      case CfgOp_Mul:
        aResult.mDouble = l * r;
        break;
      case CfgOp_Div:
        aResult.mDouble = l / r;
        break;
      case CfgOp_Mod:
        // The remainder takes the sign of the left operand, as with ints: -7.5 and 2 give -1.5.
        aResult.mDouble = std::fmod(l, r);
        break;
      case CfgOp_Add:
        aResult.mDouble = l + r;
        break;
      case CfgOp_Sub:
        aResult.mDouble = l - r;
        break;
      default:
        break;
    }
  } else if (aType == CfgValueType_String && theOp == CfgOp_Add) {
    aResult.mString = theLeft.GetString() + theRight.GetString();
  }
  return aResult;
}

// Works on values whose promoted type is int, so a bool with an int qualifies. For other types the
// result is the zero or empty value of the promoted type.
Value Bitwise(uint32_t theOp, const Value& theLeft, const Value& theRight) {
  const ECfgMachineValueType aType = Value::GetPromotedDataType(theLeft.GetType(), theRight.GetType());
  Value aResult(aType);
  if (aType != CfgValueType_Int) return aResult;
  const int32_t l = theLeft.GetInteger();
  const int32_t r = theRight.GetInteger();
  // Shifting a 32-bit word by 32 or more is undefined, so the low five bits of the count are used:
  // 33 shifts by 1, and -1 shifts by 31.
  const uint32_t aCount = Bits(r) & 31;
  switch (theOp) {
    case CfgOp_Shl:
      aResult.mInteger = Wrap(Bits(l) << aCount);
      break;
    case CfgOp_Shr:
      aResult.mInteger = l >> aCount;
      break;  // arithmetic: keeps the sign
    case CfgOp_BAnd:
      aResult.mInteger = l & r;
      break;
    case CfgOp_BXor:
      aResult.mInteger = l ^ r;
      break;
    case CfgOp_BOr:
      aResult.mInteger = l | r;
      break;
    default:
      break;
  }
  return aResult;
}

// Each operator is applied directly rather than derived from another, which matters for NaN: every
// comparison with it is false except CmpNE.
template <typename T>
bool Ordered(uint32_t theOp, const T& l, const T& r) {
  switch (theOp) {
    case CfgOp_CmpLT:
      return l < r;
    case CfgOp_CmpGT:
      return l > r;
    case CfgOp_CmpLE:
      return l <= r;
    case CfgOp_CmpGE:
      return l >= r;
    case CfgOp_CmpEQ:
      return l == r;
    case CfgOp_CmpNE:
      return l != r;
    default:
      return false;
  }
}

// Compares after promotion to the larger type. Bools and strings support equality tests alone, so
// "10" < 9 promotes to string and is false. Two values of type none compare false under every
// operator, CmpNE included.
bool Compare(uint32_t theOp, const Value& theLeft, const Value& theRight) {
  const bool isEquality = theOp == CfgOp_CmpEQ || theOp == CfgOp_CmpNE;
  switch (Value::GetPromotedDataType(theLeft.GetType(), theRight.GetType())) {
    case CfgValueType_Bool:
      return isEquality && Ordered(theOp, theLeft.GetBoolean(), theRight.GetBoolean());
    case CfgValueType_Int:
      return Ordered(theOp, theLeft.GetInteger(), theRight.GetInteger());
    case CfgValueType_Float:
      return Ordered(theOp, theLeft.GetDouble(), theRight.GetDouble());
    case CfgValueType_String: {
      if (!isEquality) return false;
      // String equality ignores case, so "Yes" equals "YES".
      const bool isEqual = _wcsicmp(theLeft.GetString().c_str(), theRight.GetString().c_str()) == 0;
      return theOp == CfgOp_CmpEQ ? isEqual : !isEqual;
    }
    default:
      return false;
  }
}

// Changes its own copy and keeps the operand's type. An operator that has no meaning here for that
// type returns the value unchanged.
Value Unary(uint32_t theOp, Value theValue) {
  const ECfgMachineValueType aType = theValue.GetType();
  switch (theOp) {
    case CfgOp_Inc:
    case CfgOp_Dec: {
      const bool isInc = theOp == CfgOp_Inc;
      if (aType == CfgValueType_Int)
        theValue.mInteger = Wrap(isInc ? Bits(theValue.mInteger) + 1u : Bits(theValue.mInteger) - 1u);
      else if (aType == CfgValueType_Float)
        theValue.mDouble += isInc ? 1.0 : -1.0;
      break;
    }
    case CfgOp_Neg:
      if (aType == CfgValueType_Int)
        theValue.mInteger = Wrap(0u - Bits(theValue.mInteger));
      else if (aType == CfgValueType_Float)
        theValue.mDouble = -theValue.mDouble;
      break;
    case CfgOp_BNot:
      if (aType == CfgValueType_Int) theValue.mInteger = ~theValue.mInteger;
      break;
    case CfgOp_LNot:
      // An int stays an int: 5 becomes 0, and 0 becomes 1.
      if (aType == CfgValueType_Bool || aType == CfgValueType_Int)
        theValue.mInteger = theValue.mInteger == 0 ? 1 : 0;
      break;
    default:
      break;
  }
  return theValue;
}

// Builds a fresh value through the converting getters. Changing the type tag alone would read the
// wrong slot: int 3 retagged as float would give the 0.0 held in mDouble.
Value Cast(uint32_t theOp, const Value& theValue) {
  Value aResult;
  switch (theOp) {
    case CfgOp_CastBool:
      aResult.Init(CfgValueType_Bool);
      aResult.mInteger = theValue.GetBoolean() ? 1 : 0;
      break;
    case CfgOp_CastInt:
      aResult.Init(CfgValueType_Int);
      aResult.mInteger = theValue.GetInteger();
      break;
    case CfgOp_CastFloat:
      aResult.Init(CfgValueType_Float);
      aResult.mDouble = theValue.GetDouble();
      break;
    default:
      aResult.Init(CfgValueType_String);
      aResult.mString = theValue.GetString();
      break;
  }
  return aResult;
}

}  // namespace

// Runs from the scope's entry point, or from word 0 without a scope, until End, a top-level Ret,
// the end of the code or a limit. Reaching End or running out of words leaves theResult as the
// caller passed it.
void CfgCompiler::CfgMachine::Execute(CfgScope* theScope, CfgMachineValue* theResult) {
  if (mCode.empty()) return;
  ValueStack aStack;
  std::vector<uint32_t> aCalls;
  const size_t aSize = mCode.size();
  size_t ip = theScope != nullptr ? theScope->mEntry : 0;
  uint64_t aSteps = 0;

  // Operands are read with bounds checks: code that runs off its end simply stops.
  auto anOperand = [&](uint32_t* theWord) -> bool {
    if (ip >= aSize) return false;
    *theWord = mCode[ip++];
    return true;
  };
  auto aTopLevelReturn = [&]() {
    // Looks at the top value without popping it; an empty stack gives type none.
    if (theResult != nullptr) *theResult = aStack.mValues.empty() ? Value() : aStack.mValues.back();
  };
  // A variable's new value changes what the machine holds.
  auto aNoteSymbolChars = [&](size_t theBefore, size_t theAfter) {
    // The subtraction is capped at the current total, because an unsigned count going below zero
    // would wrap to a huge number and trip the held-text limit.
    mSymbolChars = theAfter >= theBefore ? mSymbolChars + (theAfter - theBefore)
                                         : mSymbolChars - std::min(mSymbolChars, theBefore - theAfter);
  };

  while (ip < aSize && mCode[ip] != CfgOp_End) {
    // Checked before the instruction runs, so a backward jump that never exits still ends here.
    if (++aSteps > mMaxSteps) {
      if (theResult != nullptr) *theResult = Value();
      return;
    }
    const uint32_t anOp = mCode[ip++];
    uint32_t a = 0;
    uint32_t b = 0;
    switch (anOp) {
      case CfgOp_Call:
        if (!anOperand(&a)) return;
        if (aCalls.size() >= kMaxCallDepth) {
          if (theResult != nullptr) *theResult = Value();
          return;
        }
        // By now ip is past the target operand, so the saved word is the instruction after the
        // call. The value stack is shared with the callee, which is how arguments and results can
        // pass between them.
        aCalls.push_back(static_cast<uint32_t>(ip));
        ip = a;
        break;
      case CfgOp_Ret:
        // A function started by name has no saved address, so its own Ret ends the run.
        if (aCalls.empty()) {
          aTopLevelReturn();
          return;
        }
        ip = aCalls.back();
        aCalls.pop_back();
        break;
      case CfgOp_Load:
        if (!anOperand(&a) || !anOperand(&b)) return;
        if (CfgSymbol* aSymbol = SymbolAt(a, b)) {
          // Reading a property may replace the variable's text.
          const size_t aBefore = aSymbol->mValue.mString.size();
          Value aValue = aSymbol->GetValue();
          aNoteSymbolChars(aBefore, aSymbol->mValue.mString.size());
          aStack.Push(std::move(aValue));
        } else {
          aStack.Push(Value());
        }
        break;
      case CfgOp_Store:
        if (!anOperand(&a) || !anOperand(&b)) return;
        if (CfgSymbol* aSymbol = SymbolAt(a, b)) {
          const size_t aBefore = aSymbol->mValue.mString.size();
          // The value is stored but left on the stack, so code that follows can still use it;
          // discarding it takes a Pop or a Clear.
          aSymbol->SetValue(aStack.mValues.empty() ? Value() : aStack.mValues.back());
          const size_t anAfter = aSymbol->mValue.mString.size();
          aNoteSymbolChars(aBefore, anAfter);
          // This copy goes into a symbol and bypasses ValueStack, so its cost is added here.
          aSteps += anAfter / kCharsPerStep;
        }
        break;
      case CfgOp_Copy:
        aStack.Push(aStack.mValues.empty() ? Value() : aStack.mValues.back());
        break;
      case CfgOp_Pop:
        aStack.Pop();
        break;
      case CfgOp_Clear:
        aStack.Clear();
        break;
      case CfgOp_Jmp:
        if (!anOperand(&a)) return;
        ip = a;
        break;
      case CfgOp_Jt:
      case CfgOp_Jf:
        if (!anOperand(&a)) return;
        // The condition is consumed whether or not the jump is taken. An empty stack reads as
        // false, so Jf jumps and Jt falls through.
        if (aStack.Pop().GetBoolean() == (anOp == CfgOp_Jt)) ip = a;
        break;
      case CfgOp_Inc:
      case CfgOp_Dec:
      case CfgOp_Neg:
      case CfgOp_BNot:
      case CfgOp_LNot:
        aStack.Push(Unary(anOp, aStack.Pop()));
        break;
      case CfgOp_CastBool:
      case CfgOp_CastInt:
      case CfgOp_CastFloat:
      case CfgOp_CastString:
        aStack.Push(Cast(anOp, aStack.Pop()));
        break;
      case CfgOp_Mul:
      case CfgOp_Div:
      case CfgOp_Mod:
      case CfgOp_Add:
      case CfgOp_Sub: {
        // The right operand was pushed last, so it comes off first. Swapping these two lines would
        // turn 7 - 2 into 2 - 7.
        const Value aRight = aStack.Pop();
        const Value aLeft = aStack.Pop();
        Value aResult = Arithmetic(anOp, aLeft, aRight);
        // Checked before the push, so an oversized string never reaches the stack or a variable.
        if (aResult.mString.size() > kMaxStringLength) {
          if (theResult != nullptr) *theResult = Value();
          return;
        }
        aStack.Push(std::move(aResult));
        break;
      }
      case CfgOp_Shl:
      case CfgOp_Shr:
      case CfgOp_BAnd:
      case CfgOp_BXor:
      case CfgOp_BOr: {
        const Value aRight = aStack.Pop();
        const Value aLeft = aStack.Pop();
        aStack.Push(Bitwise(anOp, aLeft, aRight));
        break;
      }
      case CfgOp_CmpLT:
      case CfgOp_CmpGT:
      case CfgOp_CmpLE:
      case CfgOp_CmpGE:
      case CfgOp_CmpEQ:
      case CfgOp_CmpNE: {
        const Value aRight = aStack.Pop();
        const Value aLeft = aStack.Pop();
        Value aResult(CfgValueType_Bool);
        aResult.mInteger = Compare(anOp, aLeft, aRight) ? 1 : 0;
        aStack.Push(aResult);
        break;
      }
      case CfgOp_Log:
        // The script's text is an argument, never a format.
        CfgDebugWrite("CFGLOG: " + FaynStringToString(aStack.Pop().GetString()) + "\n");
        break;
      default:
        break;  // Nop and unknown words are passed over
    }
    // Copying and joining text costs in proportion to its length, so long strings draw on the step
    // budget too: otherwise a budget's worth of steps on the longest strings would run for hours.
    aSteps += aStack.mCharge;
    aStack.mCharge = 0;
    // Stack and variables are counted together, so text cannot escape the limit by being moved
    // from one to the other.
    if (aStack.mChars + mSymbolChars > kMaxHeldChars) {
      if (theResult != nullptr) *theResult = Value();
      return;
    }
  }
}

}  // namespace Fayn
