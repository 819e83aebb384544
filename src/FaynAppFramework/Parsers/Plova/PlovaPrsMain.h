// The PLOVA parser generator: a grammar registered at run time becomes an LR(0) automaton, and text is
// parsed into an abstract syntax tree.
#pragma once

#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"

#include <cstdint>

namespace PLOVA {

// Client data attached to a tree node; the node owns it.
class IPrsAttr {
 public:
  virtual void AttrDestroy() = 0;

 protected:
  ~IPrsAttr() = default;
};

class IPrsNode {
 public:
  // Destroys the node, its subtree and their attributes.
  virtual void NodeDestroy() = 0;
  virtual uint32_t NodeGetTag() = 0;
  virtual const SLexToken* NodeGetToken() = 0;
  virtual IPrsNode* NodeGetParent() = 0;
  virtual uint32_t NodeGetChildCount() = 0;
  virtual IPrsNode* NodeGetChild(uint32_t index) = 0;
  // Attaches the attribute; a different attribute attached before is destroyed.
  virtual void NodeSetAttr(IPrsAttr* attr) = 0;
  virtual IPrsAttr* NodeGetAttr() = 0;

 protected:
  ~IPrsNode() = default;
};

class IPrsParser {
 public:
  // backtrackLimit: 0 saves no alternatives, 0xFFFFFFFF keeps them all, any other n drops those saved
  // more than n tokens ago.
  static IPrsParser* PrsCreate(uint32_t backtrackLimit);

  virtual bool PrsDestroy() = 0;
  virtual ILexLexer* PrsGetLexer() = 0;
  virtual bool PrsRegisterT(const char* name, uint32_t lexTag, uint32_t treeTag) = 0;
  virtual bool PrsRegisterNT(const char* name, const char* production, uint32_t treeTag) = 0;
  virtual bool PrsBuild() = 0;
  virtual bool PrsSetRuleAlias(const char* name, const char* alias) = 0;
  // The abstract tree of the text (released with NodeDestroy), or null.
  virtual IPrsNode* PrsExecute(const char* text, uint32_t tabWidth) = 0;
  // The last failure and its 1-based position.
  virtual const char* PrsGetLastError(uint32_t* line, uint32_t* column) = 0;

 protected:
  ~IPrsParser() = default;
};

}  // namespace PLOVA
