// Storage of the config machine: symbols with their one value each, nested scopes, the function table and
// the code vector that the compiler fills.
#include "FaynAppFramework/Parsers/Config/CfgCompiler.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

// Holds what the compiler builds and the interpreter later uses. The machine owns its scopes and
// each scope owns its symbols; code words refer to both by index, so a scope or symbol must keep
// its position once code mentions it. While compiling, PushScope, PushFunctionScope and PopScope
// move the current scope, and Emit and the fixup calls grow the code. While running, SymbolAt
// turns index pairs back into symbols, and property symbols exchange their value with the property
// store.
std::string TokenText(const PLOVA::SLexToken* theToken) {
  return theToken && theToken->mText ? std::string(theToken->mText, theToken->mLength) : std::string();
}

// ---- Symbols --------------------------------------------------------------------------------------------

CfgCompiler::CfgSymbol::CfgSymbol(CfgScope* theScope, ESymbolType theKind, ECfgMachineValueType theType,
                                  const std::string& theName)
    : mKind(theKind), mValue(theType), mName(theName), mIndex(-1), mScope(theScope) {}

// A property is refreshed from the store first, so a change made outside the script is seen at the
// next read. The returned value is a copy.
CfgMachineValue CfgCompiler::CfgSymbol::GetValue() {
  ReadProperty();
  return mValue;
}

// The whole value is replaced, its type included, so WriteProperty picks the store call by the
// type just assigned.
void CfgCompiler::CfgSymbol::SetValue(const CfgMachineValue& theValue) {
  mValue = theValue;
  WriteProperty();
}

// The symbol's current value type decides which table is asked. Without a store, the symbol keeps
// its last value and behaves like a plain variable.
void CfgCompiler::CfgSymbol::ReadProperty() {
  if (mKind != SymbolType_Property) return;
  ICfgPropertyStore* aStore = mScope->mMachine->GetPropertyStore();
  if (aStore == nullptr) return;
  switch (mValue.GetType()) {
    case CfgValueType_Bool:
      mValue.SetBoolean(aStore->GetBoolean(mName, false));
      break;
    case CfgValueType_Int:
      mValue.SetInteger(aStore->GetInteger(mName, 0));
      break;
    case CfgValueType_Float:
      mValue.SetDouble(aStore->GetDouble(mName, 0.0));
      break;
    case CfgValueType_String:
      mValue.SetString(aStore->GetString(mName, FaynString()));
      break;
    default:
      break;
  }
}

void CfgCompiler::CfgSymbol::WriteProperty() {
  if (mKind != SymbolType_Property) return;
  ICfgPropertyStore* aStore = mScope->mMachine->GetPropertyStore();
  if (aStore == nullptr) return;
  switch (mValue.GetType()) {
    case CfgValueType_Bool:
      aStore->SetBoolean(mName, mValue.GetBoolean());
      break;
    case CfgValueType_Int:
      aStore->SetInteger(mName, mValue.GetInteger());
      break;
    case CfgValueType_Float:
      aStore->SetDouble(mName, mValue.GetDouble());
      break;
    case CfgValueType_String:
      aStore->SetString(mName, mValue.GetString());
      break;
    default:
      break;
  }
}

// ---- Scopes ---------------------------------------------------------------------------------------------

CfgCompiler::CfgScope::CfgScope(CfgCompiler* theCompiler, CfgMachine* theMachine, CfgScope* theParent,
                                int32_t theIndex, bool isFunction)
    : mCompiler(theCompiler),
      mMachine(theMachine),
      mConstantCounter(0),
      mEntry(0),
      mParent(theParent),
      mScopeIndex(theIndex),
      mIsFunction(isFunction),
      mReturnType(CfgValueType_None) {}

CfgCompiler::CfgSymbol* CfgCompiler::CfgScope::AddSymbol(const PLOVA::SLexToken* theToken,
                                                         ESymbolType theKind, ECfgMachineValueType theType) {
  const std::string aName = TokenText(theToken);
  // The search includes the enclosing scopes, so an inner scope cannot reuse an outer name: hiding
  // a variable counts as a duplicate.
  if (GetSymbol(aName) != nullptr) mCompiler->ThrowTokenError(theToken, "Duplicate symbol");
  auto aSymbol = std::make_unique<CfgSymbol>(this, theKind, theType, aName);
  // Taken before the push, so it equals the position the symbol is about to get, which is what
  // SymbolAt looks up.
  aSymbol->mIndex = static_cast<int32_t>(mSymbols.size());
  // The raw pointer must be taken before the move empties aSymbol. It stays valid as mSymbols
  // grows, because the vector moves the owning pointers and not the symbols.
  CfgSymbol* aResult = aSymbol.get();
  mSymbols.push_back(std::move(aSymbol));
  mNamedSymbols[aName] = aResult;
  return aResult;
}

// The symbol gets an index but no entry in mNamedSymbols, so a name lookup cannot find it and code
// reaches it by index. The first one in a scope is named $T1.
CfgCompiler::CfgSymbol* CfgCompiler::CfgScope::AddTempSymbol(ESymbolType theKind,
                                                             ECfgMachineValueType theType) {
  mConstantCounter++;
  auto aSymbol = std::make_unique<CfgSymbol>(this, theKind, theType, StrFormat("$T%d", mConstantCounter));
  aSymbol->mIndex = static_cast<int32_t>(mSymbols.size());
  CfgSymbol* aResult = aSymbol.get();
  mSymbols.push_back(std::move(aSymbol));
  return aResult;
}

// Searches from this scope outward and returns null when no enclosing scope has the name.
CfgCompiler::CfgSymbol* CfgCompiler::CfgScope::GetSymbol(const std::string& theName) {
  for (CfgScope* aScope = this; aScope != nullptr; aScope = aScope->mParent) {
    auto anItr = aScope->mNamedSymbols.find(theName);
    if (anItr != aScope->mNamedSymbols.end()) return anItr->second;
  }
  return nullptr;
}

CfgCompiler::CfgSymbol* CfgCompiler::CfgScope::GetSymbol(const PLOVA::SLexToken* theToken, bool mustExist) {
  CfgSymbol* aSymbol = GetSymbol(TokenText(theToken));
  if (aSymbol == nullptr && mustExist) mCompiler->ThrowTokenError(theToken, "Unrecognized symbol");
  return aSymbol;
}

// Blocks inside a function lead to that function's scope. Outside a function the walk ends at the
// outermost scope, so the result is never null.
CfgCompiler::CfgScope* CfgCompiler::CfgScope::GetNearestFunctionScope() {
  CfgScope* aScope = this;
  while (!aScope->mIsFunction && aScope->mParent != nullptr) aScope = aScope->mParent;
  return aScope;
}

// ---- Machine --------------------------------------------------------------------------------------------

CfgCompiler::CfgMachine::CfgMachine(CfgCompiler* theCompiler)
    : mCompiler(theCompiler),
      mEmitBlocked(false),
      mGlobalScope(nullptr),
      mCurrentScope(nullptr),
      mPropertyStore(nullptr),
      mMaxSteps(kDefaultMaxSteps) {
  // mCurrentScope is still null here, so the global scope gets no parent and index 0.
  mGlobalScope = PushScope();
}

CfgCompiler::CfgMachine::~CfgMachine() = default;

// The machine must have been created with new, and the pointer is dead after this call.
void CfgCompiler::CfgMachine::MachineDestroy() { delete this; }

void CfgCompiler::CfgMachine::MachineSetPropertyStore(ICfgPropertyStore* theStore) {
  mPropertyStore = theStore;
}

// The fallback is looked up on every call, so it follows the application object as it is at that
// moment. The result is null when neither exists.
ICfgPropertyStore* CfgCompiler::CfgMachine::GetPropertyStore() const {
  if (mPropertyStore != nullptr) return mPropertyStore;
  return gFaynAppBase;
}

// True means that the code was found and started, not that it finished: a run stopped by a limit
// also returns true.
bool CfgCompiler::CfgMachine::MachineExecuteFunction(const char* theName, CfgMachineValue* theResult) {
  if (theName == nullptr) {
    Execute(mGlobalScope, theResult);
    return true;
  }
  CfgScope* aScope = GetFunctionScope(theName);
  if (aScope == nullptr) return false;
  Execute(aScope, theResult);
  return true;
}

// The new scope becomes a child of the current one, and its index is its position in mScopes.
CfgCompiler::CfgScope* CfgCompiler::CfgMachine::PushScope() {
  auto aScope =
      std::make_unique<CfgScope>(mCompiler, this, mCurrentScope, static_cast<int32_t>(mScopes.size()), false);
  mCurrentScope = aScope.get();
  mScopes.push_back(std::move(aScope));
  return mCurrentScope;
}

CfgCompiler::CfgScope* CfgCompiler::CfgMachine::PushFunctionScope(const PLOVA::SLexToken* theToken) {
  const std::string aName = TokenText(theToken);
  // Checked before the scope is created, so a duplicate leaves the first function's entry in
  // place.
  if (mFunctions.count(aName) != 0) mCompiler->ThrowTokenError(theToken, "Duplicate function");
  auto aScope =
      std::make_unique<CfgScope>(mCompiler, this, mCurrentScope, static_cast<int32_t>(mScopes.size()), true);
  mCurrentScope = aScope.get();
  mScopes.push_back(std::move(aScope));
  mFunctions[aName] = mCurrentScope;
  return mCurrentScope;
}

// Steps back to the parent but keeps the scope in mScopes, since emitted code still refers to it
// by index. The outermost scope is never left, so extra calls do nothing.
void CfgCompiler::CfgMachine::PopScope() {
  if (mCurrentScope != nullptr && mCurrentScope->mParent != nullptr) mCurrentScope = mCurrentScope->mParent;
}

CfgCompiler::CfgScope* CfgCompiler::CfgMachine::GetFunctionScope(const std::string& theName) {
  auto anItr = mFunctions.find(theName);
  return anItr != mFunctions.end() ? anItr->second : nullptr;
}

// While emission is blocked, words are dropped and the code keeps its size.
void CfgCompiler::CfgMachine::Emit(uint32_t theWord) {
  if (!mEmitBlocked) mCode.push_back(theWord);
}

// Reserves a word for a jump target not yet known and returns its index for SetFixup.
uint32_t CfgCompiler::CfgMachine::EmitFixup() {
  const uint32_t anIndex = static_cast<uint32_t>(mCode.size());
  Emit(0);
  return anIndex;
}

// Points the reserved word at the next instruction to be emitted. With a fixup at 4 and nine words
// so far, word 4 becomes 9. An index with no word behind it, as right after a blocked EmitFixup,
// is ignored.
void CfgCompiler::CfgMachine::SetFixup(uint32_t theIndex) {
  if (theIndex < mCode.size()) mCode[theIndex] = static_cast<uint32_t>(mCode.size());
}

// Gives null for an index out of range, so callers have to test the result: the interpreter then
// loads a value of type none, and the listing prints a BAD line.
CfgCompiler::CfgSymbol* CfgCompiler::CfgMachine::SymbolAt(uint32_t theScope, uint32_t theIndex) const {
  if (theScope >= mScopes.size()) return nullptr;
  const CfgScope* aScope = mScopes[theScope].get();
  if (theIndex >= aScope->mSymbols.size()) return nullptr;
  return aScope->mSymbols[theIndex].get();
}

}  // namespace Fayn
