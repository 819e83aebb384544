// The config compiler: walks a script's syntax tree once, keeps the symbol tables, checks the types of
// expressions and emits the machine's code.
#include "FaynAppFramework/Parsers/Config/CfgCompiler.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PakLib/PakInterface.h"

#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <locale.h>

namespace Fayn {

namespace {

// Tree tags of the config grammar.
enum {
  // These values are compared with what NodeGetTag returns, so they have to agree with the
  // grammar. Their order counts too: the binary operator case tests the ranges kTagMul to kTagSub
  // and kTagLT to kTagGE. Zero stays free, because ExecuteVarTypeNode uses it for a missing node.
  kTagIdentifier = 1,
  kTagString = 2,
  kTagCharacter = 3,
  kTagFloat = 4,
  kTagDecInteger = 5,
  kTagHexInteger = 6,
  kTagList = 7,
  kTagEmpty = 8,
  kTagExpression = 9,
  kTagBlock = 10,
  kTagIf = 11,
  kTagVarDecl = 12,
  kTagPropertyDecl = 13,
  kTagDeclIdent = 14,
  kTagTypeBool = 15,
  kTagTypeInt = 16,
  kTagTypeFloat = 17,
  kTagTypeString = 18,
  kTagFunction = 19,
  kTagParameter = 20,
  kTagPostInc = 21,
  kTagPostDec = 22,
  kTagPreInc = 23,
  kTagPreDec = 24,
  kTagNeg = 25,
  kTagBNot = 26,
  kTagLNot = 27,
  kTagCast = 28,
  kTagMul = 29,
  kTagDiv = 30,
  kTagMod = 31,
  kTagAdd = 32,
  kTagSub = 33,
  kTagShl = 34,
  kTagShr = 35,
  kTagLT = 36,
  kTagGT = 37,
  kTagLE = 38,
  kTagGE = 39,
  kTagEQ = 40,
  kTagNE = 41,
  kTagBAnd = 42,
  kTagBXor = 43,
  kTagBOr = 44,
  kTagLAnd = 45,
  kTagLOr = 46,
  kTagAssign = 47,
  kTagLog = 58,
  kTagCall = 59,
  kTagArgument = 60,
  kTagReturn = 61
};

// Scripts are read whole; anything larger than this is not a config script.
const size_t kMaxScriptBytes = 16 * 1024 * 1024;

// Child slot N of a node (slots are numbered from 1); null when absent.
PLOVA::IPrsNode* Child(PLOVA::IPrsNode* theNode, uint32_t theSlot) {
  // Slot 1 is child index 0. A null node or slot 0 gives null, so lookups can be chained without
  // checks in between.
  return theNode != nullptr && theSlot > 0 ? theNode->NodeGetChild(theSlot - 1) : nullptr;
}

// The items of a left-recursive list in source order, without recursion (lists can be long).
void FlattenList(PLOVA::IPrsNode* theNode, std::vector<PLOVA::IPrsNode*>& theItems) {
  // A list node holds the earlier items in slot 1 and its last item in slot 2. For a, b, c the
  // tree is ((a, b), c): the loop collects c and then b, stops at a, and the reverse pass appends
  // b and c behind it. A single item has no list node and is taken as it is; a null list gives no
  // items.
  std::vector<PLOVA::IPrsNode*> aTails;
  while (theNode != nullptr && theNode->NodeGetTag() == kTagList) {
    aTails.push_back(Child(theNode, 2));
    theNode = Child(theNode, 1);
  }
  if (theNode != nullptr) theItems.push_back(theNode);
  for (auto anItr = aTails.rbegin(); anItr != aTails.rend(); ++anItr) {
    if (*anItr != nullptr) theItems.push_back(*anItr);
  }
}

// The first token of a subtree in source order. Iterative: a left-recursive expression puts its first
// token as deep as the expression is long.
const PLOVA::SLexToken* FirstTokenOf(PLOVA::IPrsNode* theNode) {
  std::vector<PLOVA::IPrsNode*> aPending;
  if (theNode != nullptr) aPending.push_back(theNode);
  while (!aPending.empty()) {
    PLOVA::IPrsNode* aNode = aPending.back();
    aPending.pop_back();
    // A node's own token comes before those of its children.
    if (const PLOVA::SLexToken* aToken = aNode->NodeGetToken()) return aToken;
    // Children are pushed last to first, so the first child is popped next and the search follows
    // source order.
    for (uint32_t i = aNode->NodeGetChildCount(); i > 0; i--)
      if (PLOVA::IPrsNode* aChild = aNode->NodeGetChild(i - 1)) aPending.push_back(aChild);
  }
  return nullptr;
}

// Float literals are read in the C locale, exponent included.
double ParseFloatLiteral(const std::string& theText) {
  // Created once and kept. With it 1.5 reads the same under a user locale that writes a decimal
  // comma.
  static locale_t sCLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (sCLocale == static_cast<locale_t>(0)) return 0.0;
  return strtod_l(theText.c_str(), nullptr, sCLocale);
}

bool IsIntOrFloat(ECfgMachineValueType theType) {
  return theType == CfgValueType_Int || theType == CfgValueType_Float;
}

}  // namespace

ICfgCompiler* ICfgCompiler::CompilerCreate() { return new CfgCompiler(); }

CfgCompiler::CfgCompiler() : mParser(nullptr), mMachine(nullptr), mNodeDepth(0) {}

CfgCompiler::~CfgCompiler() {
  if (mParser != nullptr) mParser->PrsDestroy();
  // Normally null here, as CompilerCreateMachineFromText clears it before it returns.
  delete mMachine;
}

// The object is gone after this call, so the caller must drop its pointer.
void CfgCompiler::CompilerDestroy() { delete this; }

// Returns null with an empty theErrorText when the file cannot be read or is over the size limit;
// a semantic error gives null with a text. CfgCompat::Finish uses that difference to decide
// whether there is a message to show.
ICfgMachine* CfgCompiler::CompilerCreateMachineFromFile(const char* theFileName, std::string& theErrorText) {
  theErrorText.clear();
  if (theFileName == nullptr) return nullptr;
  std::string aText;
  // With an application object the read goes through it; without one the file is read here in
  // chunks of 64 KB.
  if (gFaynAppBase != nullptr) {
    Buffer aBuffer;
    if (!gFaynAppBase->ReadBufferFromFile(theFileName, &aBuffer, true)) return nullptr;
    if (static_cast<size_t>(aBuffer.GetDataLen()) > kMaxScriptBytes) return nullptr;
    if (aBuffer.GetDataLen() > 0)
      aText.assign(reinterpret_cast<const char*>(aBuffer.GetDataPtr()),
                   static_cast<size_t>(aBuffer.GetDataLen()));
  } else {
    FILE* aFile = p_OpenForReading(theFileName);
    if (aFile == nullptr) return nullptr;
    char aChunk[65536];
    size_t aRead;
    // The size test ends the loop once the limit is passed, so a huge file never puts more than
    // the limit plus one chunk into aText.
    while ((aRead = fread(aChunk, 1, sizeof(aChunk), aFile)) > 0 && aText.size() <= kMaxScriptBytes)
      aText.append(aChunk, aRead);
    // fread returns 0 at the end of the file and on an error alike; ferror tells a complete script
    // from one that was cut short.
    const bool isOk = ferror(aFile) == 0 && aText.size() <= kMaxScriptBytes;
    fclose(aFile);
    if (!isOk) return nullptr;
  }
  return CompilerCreateMachineFromText(theFileName, aText, theErrorText);
}

// Parses the text, then walks the tree with a new machine as the target of all emitted code. On
// success the caller owns the machine. On a semantic error the exception's text becomes
// theErrorText and the result is null.
ICfgMachine* CfgCompiler::CompilerCreateMachineFromText(const char* theFileName, const std::string& theText,
                                                        std::string& theErrorText) {
  theErrorText.clear();
  const char* aName = theFileName != nullptr ? theFileName : "";
  PLOVA::IPrsNode* aTree = ParseText(aName, theText, theErrorText);
  if (aTree == nullptr) return nullptr;

  // ThrowError and ThrowTokenError put this name in front of their messages.
  mFileName = aName;
  mMachine = new CfgMachine(this);
  CfgMachine* aResult = nullptr;
  try {
    ExecuteTree(aTree);
    aResult = mMachine;
  } catch (const PlovaException& anError) {
    theErrorText = anError.mText;
    delete mMachine;  // a half-filled machine is never handed out
  }
  // Both outcomes pass here. The machine now belongs to aResult or is already deleted, and a
  // pointer left in mMachine would be deleted again by the destructor.
  mMachine = nullptr;
  aTree->NodeDestroy();
  return aResult;
}

// ---- Errors ---------------------------------------------------------------------------------------------

void CfgCompiler::ThrowError(const std::string& theMessage, int theLine, int theColumn) {
  throw PlovaException(StrFormat("%s(%d) : semantic error(%d) : %s", mFileName.c_str(), theLine, theColumn,
                                 theMessage.c_str()));
}

void CfgCompiler::ThrowTokenError(const PLOVA::SLexToken* theToken, const std::string& theMessage) {
  // ThrowError does not return, so theToken can be read below.
  if (theToken == nullptr) ThrowError(theMessage, 0, 0);
  throw PlovaException(StrFormat(
      "%s(%d) : semantic error(%d) : \"%s\" : %s", mFileName.c_str(), static_cast<int>(theToken->mLine + 1),
      static_cast<int>(theToken->mColumn + 1), TokenText(theToken).c_str(), theMessage.c_str()));
}

// Reports the position of the first token in the node's subtree. A subtree without tokens borrows
// the position of its nearest ancestor that has one; when there is none the message says 0 and 0.
void CfgCompiler::ThrowNodeError(PLOVA::IPrsNode* theNode, const std::string& theMessage) {
  for (PLOVA::IPrsNode* aNode = theNode; aNode != nullptr; aNode = aNode->NodeGetParent()) {
    if (const PLOVA::SLexToken* aToken = FirstTokenOf(aNode))
      ThrowError(theMessage, static_cast<int>(aToken->mLine + 1), static_cast<int>(aToken->mColumn + 1));
  }
  ThrowError(theMessage, 0, 0);
}

// ---- Helpers --------------------------------------------------------------------------------------------

void CfgCompiler::EmitLoad(CfgSymbol* theSymbol) {
  // A load or store takes three words of code: the op, the scope's index and the symbol's mIndex.
  mMachine->Emit(CfgOp_Load);
  mMachine->Emit(static_cast<uint32_t>(theSymbol->mScope->mScopeIndex));
  mMachine->Emit(static_cast<uint32_t>(theSymbol->mIndex));
}

// The stored value stays on the stack, because an assignment is itself an expression. Callers that
// do not want the value emit a Pop after this.
void CfgCompiler::EmitStore(CfgSymbol* theSymbol) {
  mMachine->Emit(CfgOp_Store);
  mMachine->Emit(static_cast<uint32_t>(theSymbol->mScope->mScopeIndex));
  mMachine->Emit(static_cast<uint32_t>(theSymbol->mIndex));
}

// A literal becomes a temporary constant in the current scope and is then loaded like a variable,
// so no op needs an inline value.
CfgCompiler::CfgSymbol* CfgCompiler::NewConstant(const CfgMachineValue& theValue) {
  CfgSymbol* aSymbol = mMachine->GetCurrentScope()->AddTempSymbol(SymbolType_Constant, theValue.GetType());
  aSymbol->mValue = theValue;
  return aSymbol;
}

// Leaves on the node what its parent needs: the type of the value its code produces and the symbol
// that can be stored into. A null symbol marks the expression as read-only.
void CfgCompiler::SetNodeValueType(PLOVA::IPrsNode* theNode, ECfgMachineValueType theType,
                                   CfgSymbol* theSymbol) {
  theNode->NodeSetAttr(new CfgAttribute(theType, theSymbol));
}

// A node that never got an attribute reports None, so a unary operator over it fails its type
// check.
ECfgMachineValueType CfgCompiler::GetNodeValueType(PLOVA::IPrsNode* theNode) {
  const CfgAttribute* anAttr = theNode ? static_cast<CfgAttribute*>(theNode->NodeGetAttr()) : nullptr;
  return anAttr ? anAttr->mValueType : CfgValueType_None;
}

CfgCompiler::CfgSymbol* CfgCompiler::GetNodeSymbol(PLOVA::IPrsNode* theNode) {
  const CfgAttribute* anAttr = theNode ? static_cast<CfgAttribute*>(theNode->NodeGetAttr()) : nullptr;
  return anAttr ? anAttr->mWriteableSymbol : nullptr;
}

// A missing node counts as None. ExecuteFunctionDecl relies on this for a function declared
// without a return type.
ECfgMachineValueType CfgCompiler::ExecuteVarTypeNode(PLOVA::IPrsNode* theNode) {
  switch (theNode ? theNode->NodeGetTag() : 0) {
    case kTagTypeBool:
      return CfgValueType_Bool;
    case kTagTypeInt:
      return CfgValueType_Int;
    case kTagTypeFloat:
      return CfgValueType_Float;
    case kTagTypeString:
      return CfgValueType_String;
    default:
      return CfgValueType_None;
  }
}

// ---- Tree walk ------------------------------------------------------------------------------------------

void CfgCompiler::ExecuteTree(PLOVA::IPrsNode* theRoot) {
  ExecuteNode(theRoot);
  // Ends the global code. Function bodies lie within that code and are jumped over.
  mMachine->Emit(CfgOp_End);
}

void CfgCompiler::ExecuteChild(PLOVA::IPrsNode* theNode, uint32_t theSlot) {
  ExecuteNode(Child(theNode, theSlot));
}

// Compiles one node: usually the children first, then the op that works on the values they left on
// the stack. Expression nodes also record their type and symbol for the parent's checks. A null
// node emits nothing, so optional children need no test.
void CfgCompiler::ExecuteNode(PLOVA::IPrsNode* theNode) {
  if (theNode == nullptr) return;
  // The guard lowers the depth when an error is thrown as well, so the next script compiled by
  // this object starts from zero again.
  struct DepthGuard {
    int32_t& mDepth;
    explicit DepthGuard(int32_t& theDepth) : mDepth(theDepth) { ++mDepth; }
    ~DepthGuard() { --mDepth; }
  } aGuard(mNodeDepth);
  // Turns a very deep tree into an error message before the recursion can exhaust the stack. Each
  // operator in a left-recursive chain adds a level: 1 + 2 + 3 is ((1 + 2) + 3), and its first
  // literal sits two levels below the outer sum.
  if (mNodeDepth > kMaxNodeDepth) ThrowNodeError(theNode, "Nested too deeply");
  CfgMachine* m = mMachine;
  const uint32_t aTag = theNode->NodeGetTag();
  switch (aTag) {
    case kTagIdentifier: {
      const PLOVA::SLexToken* aToken = theNode->NodeGetToken();
      const std::string aName = TokenText(aToken);
      // Both words arrive as identifiers and are caught before the symbol lookup, so a variable
      // with such a name could not be read. Their null symbol also makes them read-only.
      if (aName == "true" || aName == "false") {
        CfgMachineValue aValue(CfgValueType_Bool);
        aValue.mInteger = aName == "true" ? 1 : 0;
        EmitLoad(NewConstant(aValue));
        SetNodeValueType(theNode, CfgValueType_Bool, nullptr);
      } else {
        CfgSymbol* aSymbol = m->GetCurrentScope()->GetSymbol(aToken, true);
        EmitLoad(aSymbol);
        // Passing the symbol on is what lets a plain name be assigned, incremented or decremented.
        SetNodeValueType(theNode, aSymbol->GetValue().GetType(), aSymbol);
      }
      break;
    }
    case kTagString: {
      // The text between the quotes as written: escapes are not processed.
      const std::string aText = TokenText(theNode->NodeGetToken());
      CfgMachineValue aValue(CfgValueType_String);
      // Drops the two quotes: "abc" has five characters, and three are kept from index 1.
      if (aText.size() >= 2) aValue.mString = StringToFaynString(aText.substr(1, aText.size() - 2));
      EmitLoad(NewConstant(aValue));
      SetNodeValueType(theNode, CfgValueType_String, nullptr);
      break;
    }
    case kTagCharacter: {
      const std::string aText = TokenText(theNode->NodeGetToken());
      CfgMachineValue aValue(CfgValueType_Int);
      // Takes the byte after the opening quote with its sign: 'A' gives 65, a byte of 0xE9 gives
      // -23.
      if (aText.size() >= 2) aValue.mInteger = static_cast<int8_t>(static_cast<uint8_t>(aText[1]));
      EmitLoad(NewConstant(aValue));
      SetNodeValueType(theNode, CfgValueType_Int, nullptr);
      break;
    }
    case kTagFloat: {
      CfgMachineValue aValue(CfgValueType_Float);
      aValue.mDouble = ParseFloatLiteral(TokenText(theNode->NodeGetToken()));
      EmitLoad(NewConstant(aValue));
      SetNodeValueType(theNode, CfgValueType_Float, nullptr);
      break;
    }
    case kTagDecInteger:
    case kTagHexInteger: {
      int aNumber = 0;
      StringToInt(TokenText(theNode->NodeGetToken()), &aNumber);
      CfgMachineValue aValue(CfgValueType_Int);
      aValue.mInteger = aNumber;
      EmitLoad(NewConstant(aValue));
      SetNodeValueType(theNode, CfgValueType_Int, nullptr);
      break;
    }
    case kTagList: {
      // Items are compiled from a flat list, so each one lies a single level below the list node
      // wherever it stands. Recursing through the list would make a long script hit the depth
      // limit.
      std::vector<PLOVA::IPrsNode*> anItems;
      FlattenList(theNode, anItems);
      for (PLOVA::IPrsNode* anItem : anItems) ExecuteNode(anItem);
      break;
    }
    case kTagEmpty:
      m->Emit(CfgOp_Nop);
      break;
    case kTagExpression:
      ExecuteChild(theNode, 1);
      // An expression used as a statement leaves a value that nobody reads; without the Pop the
      // stack would grow with each such statement.
      m->Emit(CfgOp_Pop);
      break;
    case kTagBlock:
      // An error thrown inside skips PopScope, which does not matter because the whole machine is
      // then deleted.
      m->PushScope();
      ExecuteChild(theNode, 1);
      m->PopScope();
      break;
    case kTagIf: {
      ExecuteChild(theNode, 1);
      m->Emit(CfgOp_Jf);
      // The target is not known yet, so a slot is reserved in the code and filled in by SetFixup
      // when the walk gets there.
      const uint32_t aToElse = m->EmitFixup();
      ExecuteChild(theNode, 2);
      if (Child(theNode, 3) != nullptr) {
        m->Emit(CfgOp_Jmp);
        const uint32_t aToEnd = m->EmitFixup();
        // Set after the Jmp has been emitted, so a false condition lands on the first op of the
        // else part and not on the jump that skips it.
        m->SetFixup(aToElse);
        ExecuteChild(theNode, 3);
        m->SetFixup(aToEnd);
      } else {
        m->SetFixup(aToElse);
      }
      break;
    }
    case kTagVarDecl:
      ExecuteVarDecl(theNode, SymbolType_Variable);
      break;
    case kTagPropertyDecl:
      ExecuteVarDecl(theNode, SymbolType_Property);
      break;
    case kTagFunction:
      ExecuteFunctionDecl(theNode);
      break;
    case kTagPostInc:
    case kTagPostDec:
    case kTagPreInc:
    case kTagPreDec: {
      PLOVA::IPrsNode* anOperand = Child(theNode, 1);
      ExecuteNode(anOperand);
      const ECfgMachineValueType aType = GetNodeValueType(anOperand);
      CfgSymbol* aSymbol = GetNodeSymbol(anOperand);
      // The checks come before any code that needs the operand's symbol.
      if (!IsIntOrFloat(aType))
        ThrowNodeError(theNode, "operator '++' and '--' can only be used with int and float types");
      if (aSymbol == nullptr)
        ThrowNodeError(theNode, "operator '++' and '--' cannot be used with read-only expressions");
      const bool isInc = aTag == kTagPostInc || aTag == kTagPreInc;
      // The operand's code has already left the current value on the stack. The postfix forms keep
      // it as the result and change a second copy, which is popped after the store; the prefix
      // forms change the one value in place. With a at 5, a++ leaves 5 and ++a leaves 6, and both
      // store 6.
      if (aTag == kTagPostInc || aTag == kTagPostDec) {
        EmitLoad(aSymbol);
        m->Emit(isInc ? CfgOp_Inc : CfgOp_Dec);
        EmitStore(aSymbol);
        m->Emit(CfgOp_Pop);
      } else {
        m->Emit(isInc ? CfgOp_Inc : CfgOp_Dec);
        EmitStore(aSymbol);
      }
      SetNodeValueType(theNode, aType, aSymbol);
      break;
    }
    case kTagNeg:
    case kTagBNot:
    case kTagLNot: {
      PLOVA::IPrsNode* anOperand = Child(theNode, 1);
      ExecuteNode(anOperand);
      const ECfgMachineValueType aType = GetNodeValueType(anOperand);
      if (aTag == kTagNeg) {
        // Emitting ahead of the type check is harmless: an error discards the machine with all its
        // code.
        m->Emit(CfgOp_Neg);
        if (!IsIntOrFloat(aType))
          ThrowNodeError(theNode, "operator '-' can only be used with int and float types");
      } else if (aTag == kTagBNot) {
        m->Emit(CfgOp_BNot);
        if (aType != CfgValueType_Int)
          ThrowNodeError(theNode, "operator '~' can only be used with int types");
      } else {
        m->Emit(CfgOp_LNot);
        if (aType != CfgValueType_Int && aType != CfgValueType_Bool)
          ThrowNodeError(theNode, "operator '!' can only be used with int and bool types");
      }
      SetNodeValueType(theNode, aType, nullptr);
      break;
    }
    case kTagCast: {
      ExecuteChild(theNode, 2);
      const ECfgMachineValueType aType = ExecuteVarTypeNode(Child(theNode, 1));
      // Indexed by ECfgMachineValueType, so the entries have to follow the order of that enum:
      // none, bool, int, float, string.
      static const uint32_t sCasts[] = {CfgOp_Nop, CfgOp_CastBool, CfgOp_CastInt, CfgOp_CastFloat,
                                        CfgOp_CastString};
      m->Emit(sCasts[aType]);
      SetNodeValueType(theNode, aType, nullptr);
      break;
    }
    case kTagMul:
    case kTagDiv:
    case kTagMod:
    case kTagAdd:
    case kTagSub:
    case kTagShl:
    case kTagShr:
    case kTagBAnd:
    case kTagBXor:
    case kTagBOr:
    case kTagLT:
    case kTagGT:
    case kTagLE:
    case kTagGE:
    case kTagEQ:
    case kTagNE: {
      PLOVA::IPrsNode* aLeft = Child(theNode, 1);
      PLOVA::IPrsNode* aRight = Child(theNode, 2);
      ExecuteNode(aLeft);
      ExecuteNode(aRight);
      // The type both operands promote to decides whether the operator is allowed and what the
      // parent sees. The op itself is emitted without a type.
      const ECfgMachineValueType aType =
          CfgMachineValue::GetPromotedDataType(GetNodeValueType(aLeft), GetNodeValueType(aRight));
      ECfgMachineValueType aResult = aType;
      switch (aTag) {
        case kTagMul:
          m->Emit(CfgOp_Mul);
          break;
        case kTagDiv:
          m->Emit(CfgOp_Div);
          break;
        case kTagMod:
          m->Emit(CfgOp_Mod);
          break;
        case kTagAdd:
          m->Emit(CfgOp_Add);
          break;
        case kTagSub:
          m->Emit(CfgOp_Sub);
          break;
        case kTagShl:
          m->Emit(CfgOp_Shl);
          break;
        case kTagShr:
          m->Emit(CfgOp_Shr);
          break;
        case kTagBAnd:
          m->Emit(CfgOp_BAnd);
          break;
        case kTagBXor:
          m->Emit(CfgOp_BXor);
          break;
        case kTagBOr:
          m->Emit(CfgOp_BOr);
          break;
        case kTagLT:
          m->Emit(CfgOp_CmpLT);
          break;
        case kTagGT:
          m->Emit(CfgOp_CmpGT);
          break;
        case kTagLE:
          m->Emit(CfgOp_CmpLE);
          break;
        case kTagGE:
          m->Emit(CfgOp_CmpGE);
          break;
        case kTagEQ:
          m->Emit(CfgOp_CmpEQ);
          break;
        default:
          m->Emit(CfgOp_CmpNE);
          break;
      }
      // '+' is tested first because it also accepts strings and its tag lies inside the range
      // tested next.
      if (aTag == kTagAdd) {
        if (!IsIntOrFloat(aType) && aType != CfgValueType_String)
          ThrowNodeError(theNode, "operators '+' can only be used with int, float, and string types");
      } else if (aTag >= kTagMul && aTag <= kTagSub) {
        if (!IsIntOrFloat(aType))
          ThrowNodeError(theNode,
                         "operators '*', '/', '%', and '-' can only be used with int and float types");
      } else if (aTag == kTagShl || aTag == kTagShr || aTag == kTagBAnd || aTag == kTagBXor ||
                 aTag == kTagBOr) {
        if (aType != CfgValueType_Int)
          ThrowNodeError(theNode, "operators '<<', '>>', '&', '^', and '|' can only be used with int types");
      } else if (aTag >= kTagLT && aTag <= kTagGE) {
        if (!IsIntOrFloat(aType))
          ThrowNodeError(theNode,
                         "operators '<', '>', <=', and '>=' can only be used with int and float types");
        aResult = CfgValueType_Bool;
      } else {
        // Equality has no type check here and gives a bool whatever the operands are.
        aResult = CfgValueType_Bool;
      }
      SetNodeValueType(theNode, aResult, nullptr);
      break;
    }
    case kTagLAnd:
    case kTagLOr: {
      ExecuteChild(theNode, 1);
      // The jump uses up the copy, so the left value is still there as the result when the right
      // side is skipped. false && x leaves false and does not run x; true && x pops the left value
      // and leaves that of x. For || the jump is taken on true instead.
      m->Emit(CfgOp_Copy);
      m->Emit(aTag == kTagLAnd ? CfgOp_Jf : CfgOp_Jt);
      const uint32_t aToEnd = m->EmitFixup();
      m->Emit(CfgOp_Pop);
      ExecuteChild(theNode, 2);
      m->SetFixup(aToEnd);
      SetNodeValueType(theNode, CfgValueType_Bool, nullptr);
      break;
    }
    case kTagAssign: {
      PLOVA::IPrsNode* aLeft = Child(theNode, 1);
      // A plain name on the left is only looked up: its value is not needed.
      if (aLeft != nullptr && aLeft->NodeGetTag() == kTagIdentifier) {
        // The walk is still needed for the symbol it records on the node, but a load emitted here
        // would leave a stray value below the assigned one. Emission has to be on again before the
        // right side is compiled.
        m->BlockEmit(true);
        try {
          ExecuteNode(aLeft);
        } catch (...) {
          m->BlockEmit(false);
          throw;
        }
        m->BlockEmit(false);
      } else {
        ExecuteNode(aLeft);
      }
      CfgSymbol* aSymbol = GetNodeSymbol(aLeft);
      // Catches a left side such as 5 or true, whose node carries no symbol.
      if (aSymbol == nullptr)
        ThrowNodeError(theNode, "operator '=' cannot be used with read-only expressions on the left side");
      ExecuteChild(theNode, 2);
      EmitStore(aSymbol);
      // The store leaves its value on the stack, so an assignment can itself be the right side of
      // another one.
      SetNodeValueType(theNode, GetNodeValueType(aLeft), aSymbol);
      break;
    }
    case kTagLog:
      ExecuteChild(theNode, 1);
      m->Emit(CfgOp_Log);
      break;
    case kTagCall:
      ExecuteCall(theNode);
      break;
    case kTagArgument:
      ExecuteChild(theNode, 1);
      // The symbol is not passed on: an argument is a value, not something to store into.
      SetNodeValueType(theNode, GetNodeValueType(Child(theNode, 1)), nullptr);
      break;
    case kTagReturn:
      ExecuteReturn(theNode);
      break;
    default:
      // Type keywords and parameter records are read by their parents.
      break;
  }
}

// Handles one type followed by one or more names. Each symbol is added before its initialiser is
// compiled. The initialiser turns into a store at this place in the code, so it runs when
// execution reaches the declaration; a name without one emits nothing.
void CfgCompiler::ExecuteVarDecl(PLOVA::IPrsNode* theNode, ESymbolType theKind) {
  const ECfgMachineValueType aType = ExecuteVarTypeNode(Child(theNode, 1));
  std::vector<PLOVA::IPrsNode*> aNames;
  FlattenList(Child(theNode, 2), aNames);
  for (PLOVA::IPrsNode* aName : aNames) {
    PLOVA::IPrsNode* anIdent = Child(aName, 1);
    CfgSymbol* aSymbol =
        mMachine->GetCurrentScope()->AddSymbol(anIdent ? anIdent->NodeGetToken() : nullptr, theKind, aType);
    if (PLOVA::IPrsNode* anInit = Child(aName, 2)) {
      ExecuteNode(anInit);
      EmitStore(aSymbol);
      // A declaration is not wrapped in an expression statement, so it has to drop the value left
      // by the store itself.
      mMachine->Emit(CfgOp_Pop);
    }
  }
}

// Places the function in the middle of the surrounding code: a jump over it, the stores of its
// arguments, the body and a closing return.
void CfgCompiler::ExecuteFunctionDecl(PLOVA::IPrsNode* theNode) {
  CfgMachine* m = mMachine;
  PLOVA::IPrsNode* aName = Child(theNode, 1);
  CfgScope* aScope = m->PushFunctionScope(aName ? aName->NodeGetToken() : nullptr);
  // Has to be known before the body is compiled, since ExecuteReturn checks each return against
  // it.
  aScope->mReturnType = ExecuteVarTypeNode(Child(theNode, 3));

  std::vector<PLOVA::IPrsNode*> aParams;
  FlattenList(Child(theNode, 4), aParams);
  for (PLOVA::IPrsNode* aParam : aParams) {
    PLOVA::IPrsNode* anIdent = Child(aParam, 2);
    CfgSymbol* aSymbol = aScope->AddSymbol(anIdent ? anIdent->NodeGetToken() : nullptr, SymbolType_Variable,
                                           ExecuteVarTypeNode(Child(aParam, 1)));
    // The order kept here is the order of the arguments in a call, and ExecuteCall compares their
    // number with the size of this list.
    aScope->mParameters.push_back(aSymbol);
  }

  // Surrounding code runs straight through, and without this jump it would fall into the body.
  m->Emit(CfgOp_Jmp);
  const uint32_t aSkip = m->EmitFixup();
  // Points just behind the jump's slot. Calls copy this value into their own code, so it must be
  // set before the body, where the function may call itself.
  aScope->mEntry = static_cast<uint32_t>(m->mCode.size());
  // The caller pushed the arguments first to last.
  for (auto anItr = aScope->mParameters.rbegin(); anItr != aScope->mParameters.rend(); ++anItr) {
    // For f(1, 2) the 2 is on top of the stack, so the last parameter is stored and popped first,
    // then the first one takes the 1.
    EmitStore(*anItr);
    m->Emit(CfgOp_Pop);
  }
  if (Child(theNode, 2) != nullptr)
    ExecuteChild(theNode, 2);
  else
    m->Emit(CfgOp_Nop);
  // A body that runs off its end still has to leave a value, because the statement around the call
  // pops one. That value is false, whatever the declared type.
  CfgMachineValue aFalse(CfgValueType_Bool);
  EmitLoad(NewConstant(aFalse));
  m->Emit(CfgOp_Ret);
  m->PopScope();
  // Set after the closing Ret, so the jump lands on the first op behind the function.
  m->SetFixup(aSkip);
}

void CfgCompiler::ExecuteReturn(PLOVA::IPrsNode* theNode) {
  CfgScope* aFunction = mMachine->GetCurrentScope()->GetNearestFunctionScope();
  // A return carries an expression exactly when the function declares a type; either mismatch is
  // an error.
  if (Child(theNode, 1) != nullptr) {
    if (aFunction->mReturnType == CfgValueType_None)
      ThrowNodeError(theNode, "Return expression not expected for this function");
    ExecuteChild(theNode, 1);
  } else {
    if (aFunction->mReturnType != CfgValueType_None)
      ThrowNodeError(theNode, "Return expression expected for this function");
    // A bare return pushes false, so a call leaves one value on the stack here too.
    CfgMachineValue aFalse(CfgValueType_Bool);
    // The constant goes into the function's own scope even when the return stands in a nested
    // block.
    CfgSymbol* aSymbol = aFunction->AddTempSymbol(SymbolType_Constant, CfgValueType_Bool);
    aSymbol->mValue = aFalse;
    EmitLoad(aSymbol);
  }
  mMachine->Emit(CfgOp_Ret);
}

void CfgCompiler::ExecuteCall(PLOVA::IPrsNode* theNode) {
  std::vector<PLOVA::IPrsNode*> anArgs;
  FlattenList(Child(theNode, 2), anArgs);
  // Arguments are pushed first to last, the order that the stores at the function's entry undo.
  for (PLOVA::IPrsNode* anArg : anArgs) ExecuteNode(anArg);
  PLOVA::IPrsNode* aName = Child(theNode, 1);
  const PLOVA::SLexToken* aToken = aName ? aName->NodeGetToken() : nullptr;
  // The entry is copied into the code now and not patched later, so the function has to be known
  // by the time the walk reaches the call.
  CfgScope* aFunction = mMachine->GetFunctionScope(TokenText(aToken));
  if (aFunction == nullptr) ThrowTokenError(aToken, "Unrecognized function");
  // A wrong count would upset the stack: with too few arguments the entry code would pop values
  // that belong to the caller.
  if (anArgs.size() != aFunction->mParameters.size())
    ThrowTokenError(aToken, StrFormat("Found %d call arguments, expected %d", static_cast<int>(anArgs.size()),
                                      static_cast<int>(aFunction->mParameters.size())));
  mMachine->Emit(CfgOp_Call);
  mMachine->Emit(aFunction->mEntry);
  // A function without a return type gives None, so an expression such as -f() is rejected by the
  // operator's type check.
  SetNodeValueType(theNode, aFunction->mReturnType, nullptr);
}

}  // namespace Fayn
