// The code listing of a config machine, one line per instruction.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Parsers/Config/CfgCompiler.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Files/AtomicWrite.h"

namespace Fayn {

namespace {

// Turns a machine's code words into readable text and writes it to a file. Disassemble walks the
// words much as the interpreter does: it takes an opcode, then as many operands as that opcode
// owns, so the two must agree on operand counts or the listing loses its place. Load and Store
// operands are resolved through SymbolAt to show names, and MachineDisassembleToFile hands the
// finished text to a file writer.
const char* OperandlessName(uint32_t theOp) {
  // The position in the table is the opcode's value. Opcodes that Disassemble names itself,
  // because they carry operands, have an empty entry here.
  static const char* const sNames[] = {
      "Nop",        "",      "",      "Ret",   "",     "",     "Copy", "Pop",      "Clear",   "",
      "",           "",      "Inc",   "Dec",   "Neg",  "BNot", "LNot", "CastBool", "CastInt", "CastFloat",
      "CastString", "Mul",   "Div",   "Mod",   "Add",  "Sub",  "Shl",  "Shr",      "CmpLT",   "CmpGT",
      "CmpLE",      "CmpGE", "CmpEQ", "CmpNE", "BAnd", "BXor", "BOr",  "Log"};
  // This catches a missing or extra entry, but not two names in the wrong order.
  static_assert(sizeof(sNames) / sizeof(sNames[0]) == CfgOp_Last + 1, "one name per opcode");
  return theOp <= CfgOp_Last ? sNames[theOp] : "";
}

}  // namespace

std::string CfgCompiler::CfgMachine::Disassemble() const {
  Buffer aBuffer;
  const size_t aSize = mCode.size();
  size_t ip = 0;
  // Code cut off in the middle of an instruction yields 0 for the lost operand instead of a read
  // past the end.
  auto anOperand = [&]() -> uint32_t { return ip < aSize ? mCode[ip++] : 0; };

  while (ip < aSize && mCode[ip] != CfgOp_End) {
    // Lines are labelled by word index, the unit jump targets use. A Jmp at 0 takes two words, so
    // the next line is 2, and "@2" points at it.
    const int anAt = static_cast<int>(ip);
    const uint32_t anOp = mCode[ip++];
    switch (anOp) {
      case CfgOp_Call:
      case CfgOp_Jmp:
      case CfgOp_Jt:
      case CfgOp_Jf: {
        const char* aName = anOp == CfgOp_Call  ? "Call"
                            : anOp == CfgOp_Jmp ? "Jmp"
                            : anOp == CfgOp_Jt  ? "Jt"
                                                : "Jf";
        const int aTarget = static_cast<int>(anOperand());
        aBuffer.WriteLine(StrFormat("%d:\t%s @%d", anAt, aName, aTarget));
        break;
      }
      case CfgOp_Load:
      case CfgOp_Store: {
        const uint32_t aScope = anOperand();
        const uint32_t anIndex = anOperand();
        const CfgSymbol* aSymbol = SymbolAt(aScope, anIndex);
        const bool isLoad = anOp == CfgOp_Load;
        const char* aVerb = isLoad ? "Load" : "Store";
        // A missing symbol gets kind 0. The branches below dereference aSymbol, so they rely on 0
        // being none of the three kinds they test for.
        const ESymbolType aKind = aSymbol ? aSymbol->mKind : static_cast<ESymbolType>(0);
        if (aKind == SymbolType_Variable || aKind == SymbolType_Property) {
          aBuffer.WriteLine(StrFormat(
              "%d:\t%s %s \"%s\" [%d:%d]", anAt, aVerb, aKind == SymbolType_Variable ? "Var" : "Property",
              aSymbol->mName.c_str(), static_cast<int>(aScope), static_cast<int>(anIndex)));
        } else if (aKind == SymbolType_Constant && !isLoad) {
          aBuffer.WriteLine(StrFormat("%d:**BAD**\tStore CONSTANT", anAt));
        } else if (aKind == SymbolType_Constant) {
          static const char* const sTypes[] = {nullptr, "Bool", "Int", "Float", "String"};
          // The range test below keeps type none, whose table entry is null, from reaching the
          // format call.
          const ECfgMachineValueType aType = aSymbol->mValue.GetType();
          if (aType >= CfgValueType_Bool && aType <= CfgValueType_String)
            aBuffer.WriteLine(StrFormat("%d:\tLoad Const %s \"%s\"", anAt, sTypes[aType],
                                        FaynStringToString(aSymbol->mValue.GetString()).c_str()));
          else
            aBuffer.WriteLine(StrFormat("%d:**BAD**\tLoad Const UNKNOWN", anAt));
        } else {
          aBuffer.WriteLine(StrFormat("%d:**BAD**\t%s UNKNOWN", anAt, aVerb));
        }
        break;
      }
      default:
        // Words above the last opcode print nothing, but the index still moves past them, as in
        // the interpreter.
        if (anOp <= CfgOp_Last) aBuffer.WriteLine(StrFormat("%d:\t%s", anAt, OperandlessName(anOp)));
        break;
    }
  }
  return std::string(reinterpret_cast<const char*>(aBuffer.GetDataPtr()),
                     static_cast<size_t>(aBuffer.GetDataLen()));
}

bool CfgCompiler::CfgMachine::MachineDisassembleToFile(const char* theFileName) {
  if (mCode.empty() || theFileName == nullptr) return false;
  Buffer aBuffer;
  const std::string aText = Disassemble();
  aBuffer.WriteBytes(reinterpret_cast<const uint8_t*>(aText.data()), static_cast<int>(aText.size()));
  // With an application object the write goes through it; a machine used without one writes the
  // file directly.
  if (gFaynAppBase != nullptr) return gFaynAppBase->WriteBufferToFile(theFileName, &aBuffer);
  return Halvorn::WriteFileAtomically(theFileName, aBuffer.GetDataPtr(),
                                      static_cast<size_t>(aBuffer.GetDataLen()));
}

}  // namespace Fayn
