// Syntax-tree nodes: the abstract tree handed to callers and the concrete tree of one parse.
#include "FaynAppFramework/Parsers/Plova/PlovaPrsParser.h"

namespace PLOVA {

// Creates and releases the two kinds of tree node and counts the live ones of each in sNodeCount.
// An abstract node owns its children and its attribute, while a concrete node is freed singly,
// because the links between concrete nodes own nothing.
int32_t CPrsASTNode::sNodeCount = 0;
int32_t CPrsCSTNode::sNodeCount = 0;

CPrsASTNode* CPrsASTNode::Create(uint32_t tag) {
  CPrsASTNode* node = LIB_New<CPrsASTNode>();
  node->mTag = tag;
  ++sNodeCount;
  return node;
}

void CPrsASTNode::NodeDestroy() {
  // Iterative, so that long left-recursive lists cannot exhaust the call stack.
  TDatArray<CPrsASTNode*> pending;
  pending.AddItem(this);
  while (pending.GetCount() > 0) {
    int32_t last = pending.GetCount() - 1;
    CPrsASTNode* node = pending[last];
    // Taken off before its children go on, as they use the same end of the list.
    pending.Remove(last, 1);
    for (uint32_t i = 0; i < node->mChildCount; ++i)
      if (node->mChildren[i]) pending.AddItem(node->mChildren[i]);
    LIB_ClientFree(node->mChildren);
    if (node->mAttr) node->mAttr->AttrDestroy();
    LIB_Delete(node);
    --sNodeCount;
  }
}

void CPrsASTNode::NodeSetAttr(IPrsAttr* attr) {
  // Setting the same attribute again must not destroy it; null detaches and destroys the old one.
  if (mAttr && mAttr != attr) mAttr->AttrDestroy();
  mAttr = attr;
}

CPrsCSTNode* CPrsCSTNode::Create(CPrsParseRule* rule, CPrsParseProd* prod) {
  CPrsCSTNode* node = LIB_New<CPrsCSTNode>();
  node->mRule = rule;
  node->mProd = prod;
  ++sNodeCount;
  return node;
}

void CPrsCSTNode::Free(CPrsCSTNode* node) {
  if (!node) return;
  LIB_Delete(node);
  --sNodeCount;
}

const char* CPrsCSTNode::NodeGetName() const {
  if (!mRule) return "";
  if (mRule->mAlias) return mRule->mAlias;
  if (mRule->mOrgName) return mRule->mOrgName;
  return mRule->mName ? mRule->mName : "";
}

}  // namespace PLOVA
