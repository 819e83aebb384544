// Internals of the config compiler and machine: symbols, scopes, the byte-code machine and the tree
// walker that fills it. Users go through ICfgCompiler and ICfgMachine.
#pragma once

#include "FaynAppFramework/Parsers/Config/CfgMachine.h"
#include "FaynAppFramework/Parsers/Plova/PlovaLibMain.h"
#include "FaynAppFramework/Parsers/Plova/PlovaPrsMain.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fayn {

// Opcodes of the machine's code words.
enum ECfgOpcode : uint32_t {
  CfgOp_Nop = 0,
  CfgOp_End = 1,
  CfgOp_Call = 2,
  CfgOp_Ret = 3,
  CfgOp_Load = 4,
  CfgOp_Store = 5,
  CfgOp_Copy = 6,
  CfgOp_Pop = 7,
  CfgOp_Clear = 8,
  CfgOp_Jmp = 9,
  CfgOp_Jt = 10,
  CfgOp_Jf = 11,
  CfgOp_Inc = 12,
  CfgOp_Dec = 13,
  CfgOp_Neg = 14,
  CfgOp_BNot = 15,
  CfgOp_LNot = 16,
  CfgOp_CastBool = 17,
  CfgOp_CastInt = 18,
  CfgOp_CastFloat = 19,
  CfgOp_CastString = 20,
  CfgOp_Mul = 21,
  CfgOp_Div = 22,
  CfgOp_Mod = 23,
  CfgOp_Add = 24,
  CfgOp_Sub = 25,
  CfgOp_Shl = 26,
  CfgOp_Shr = 27,
  CfgOp_CmpLT = 28,
  CfgOp_CmpGT = 29,
  CfgOp_CmpLE = 30,
  CfgOp_CmpGE = 31,
  CfgOp_CmpEQ = 32,
  CfgOp_CmpNE = 33,
  CfgOp_BAnd = 34,
  CfgOp_BXor = 35,
  CfgOp_BOr = 36,
  CfgOp_Log = 37,
  CfgOp_Last = CfgOp_Log
};

// The source text of a token; empty for none.
std::string TokenText(const PLOVA::SLexToken* theToken);

class CfgCompiler : public ICfgCompiler {
 public:
  class CfgMachine;
  class CfgScope;

  class PlovaException : public PLOVA::XLibException {
   public:
    std::string mText;
    explicit PlovaException(const std::string& theText) : mText(theText) {}
    const char* LibExceptionGetText() const override { return mText.c_str(); }
  };

  enum ESymbolType { SymbolType_Constant = 1, SymbolType_Variable = 2, SymbolType_Property = 3 };

  class CfgSymbol {
   public:
    ESymbolType mKind;
    CfgMachineValue mValue;
    std::string mName;
    int32_t mIndex;
    CfgScope* mScope;

   public:
    CfgSymbol(CfgScope* theScope, ESymbolType theKind, ECfgMachineValueType theType,
              const std::string& theName);
    ESymbolType GetSymbolType() const { return mKind; }
    CfgMachineValue GetValue();
    void SetValue(const CfgMachineValue& theValue);
    void ReadProperty();
    void WriteProperty();
  };

  class CfgScope {
   public:
    CfgCompiler* mCompiler;
    CfgMachine* mMachine;
    std::map<std::string, CfgSymbol*> mNamedSymbols;
    std::vector<std::unique_ptr<CfgSymbol>> mSymbols;
    int32_t mConstantCounter;
    uint32_t mEntry;
    CfgScope* mParent;
    int32_t mScopeIndex;
    bool mIsFunction;
    std::vector<CfgSymbol*> mParameters;
    ECfgMachineValueType mReturnType;

   public:
    CfgScope(CfgCompiler* theCompiler, CfgMachine* theMachine, CfgScope* theParent, int32_t theIndex,
             bool isFunction);
    CfgSymbol* AddSymbol(const PLOVA::SLexToken* theToken, ESymbolType theKind, ECfgMachineValueType theType);
    CfgSymbol* AddTempSymbol(ESymbolType theKind, ECfgMachineValueType theType);
    CfgSymbol* GetSymbol(const std::string& theName);
    CfgSymbol* GetSymbol(const PLOVA::SLexToken* theToken, bool mustExist);
    CfgScope* GetNearestFunctionScope();
  };

  class CfgMachine : public ICfgMachine {
   public:
    CfgCompiler* mCompiler;
    std::vector<std::unique_ptr<CfgScope>> mScopes;
    bool mEmitBlocked;
    std::map<std::string, CfgScope*> mFunctions;
    CfgScope* mGlobalScope;
    CfgScope* mCurrentScope;
    std::vector<uint32_t> mCode;
    ICfgPropertyStore* mPropertyStore;

    // Deep recursion ends the execution like an empty top-level return, and so does a run that
    // goes on for too long (branching recursion is otherwise exponential).
    static const size_t kMaxCallDepth = 10000;
    static const uint64_t kDefaultMaxSteps = 20000000;
    // Doubling a string a few times would otherwise exhaust memory long before the step budget; a
    // longer join ends the execution the same way.
    static constexpr size_t kMaxStringLength = 65536;
    // Every string pushed, popped or stored costs one more step per this many characters.
    static constexpr size_t kCharsPerStep = 16;
    // The characters the value stack and the variables may hold at once; a run that would hold more
    // ends like one over its step budget. Without it, strings left on the stack by deep recursion hold
    // gigabytes within the budget.
    static constexpr size_t kMaxHeldChars = size_t(1) << 22;
    uint64_t mMaxSteps;
    // The characters the variables have come to hold through runs (their values persist across runs).
    size_t mSymbolChars = 0;

   public:
    explicit CfgMachine(CfgCompiler* theCompiler);
    ~CfgMachine() override;

    void MachineDestroy() override;
    bool MachineExecuteFunction(const char* theName, CfgMachineValue* theResult) override;
    bool MachineDisassembleToFile(const char* theFileName) override;
    void MachineSetPropertyStore(ICfgPropertyStore* theStore) override;

    CfgScope* GetGlobalScope() { return mGlobalScope; }
    CfgScope* GetCurrentScope() { return mCurrentScope; }
    CfgScope* PushScope();
    CfgScope* PushFunctionScope(const PLOVA::SLexToken* theToken);
    void PopScope();
    CfgScope* GetFunctionScope(const std::string& theName);
    void Emit(uint32_t theWord);
    uint32_t EmitFixup();
    void SetFixup(uint32_t theIndex);
    void BlockEmit(bool theBlock) { mEmitBlocked = theBlock; }

    // The store that property symbols use now, or null when there is none.
    ICfgPropertyStore* GetPropertyStore() const;
    void Execute(CfgScope* theScope, CfgMachineValue* theResult);
    // The listing that MachineDisassembleToFile writes, lines ended with "\r\n".
    std::string Disassemble() const;

   private:
    CfgSymbol* SymbolAt(uint32_t theScope, uint32_t theIndex) const;
  };

  class CfgAttribute final : public PLOVA::IPrsAttr {
   public:
    ECfgMachineValueType mValueType;
    CfgSymbol* mWriteableSymbol;
    CfgAttribute(ECfgMachineValueType theType, CfgSymbol* theSymbol)
        : mValueType(theType), mWriteableSymbol(theSymbol) {}
    void AttrDestroy() override { delete this; }
  };

 public:
  PLOVA::IPrsParser* mParser;
  std::string mFileName;
  CfgMachine* mMachine;
  // The tree is walked recursively. Lists are flattened, but a long left-recursive expression
  // (a + b + c ...) nests without bound, so the walk refuses to go deeper than this.
  static constexpr int32_t kMaxNodeDepth = 512;
  int32_t mNodeDepth;

 public:
  CfgCompiler();
  ~CfgCompiler() override;

  void CompilerDestroy() override;
  ICfgMachine* CompilerCreateMachineFromFile(const char* theFileName, std::string& theErrorText) override;
  ICfgMachine* CompilerCreateMachineFromText(const char* theFileName, const std::string& theText,
                                             std::string& theErrorText) override;

  [[noreturn]] void ThrowError(const std::string& theMessage, int theLine, int theColumn);
  [[noreturn]] void ThrowTokenError(const PLOVA::SLexToken* theToken, const std::string& theMessage);
  [[noreturn]] void ThrowNodeError(PLOVA::IPrsNode* theNode, const std::string& theMessage);

 private:
  void InitGrammar();
  // The tree of a script, or null with the syntax-error text.
  PLOVA::IPrsNode* ParseText(const char* theFileName, const std::string& theText, std::string& theErrorText);
  void ExecuteTree(PLOVA::IPrsNode* theRoot);
  void ExecuteNode(PLOVA::IPrsNode* theNode);
  void ExecuteChild(PLOVA::IPrsNode* theNode, uint32_t theSlot);
  void ExecuteFunctionDecl(PLOVA::IPrsNode* theNode);
  void ExecuteReturn(PLOVA::IPrsNode* theNode);
  void ExecuteVarDecl(PLOVA::IPrsNode* theNode, ESymbolType theKind);
  void ExecuteCall(PLOVA::IPrsNode* theNode);
  ECfgMachineValueType ExecuteVarTypeNode(PLOVA::IPrsNode* theNode);
  void EmitLoad(CfgSymbol* theSymbol);
  void EmitStore(CfgSymbol* theSymbol);
  CfgSymbol* NewConstant(const CfgMachineValue& theValue);
  void SetNodeValueType(PLOVA::IPrsNode* theNode, ECfgMachineValueType theType, CfgSymbol* theSymbol);
  ECfgMachineValueType GetNodeValueType(PLOVA::IPrsNode* theNode);
  CfgSymbol* GetNodeSymbol(PLOVA::IPrsNode* theNode);
};

}  // namespace Fayn
