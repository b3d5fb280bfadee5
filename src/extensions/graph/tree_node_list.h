#pragma once
// A tree flattened to a walk: an ordinary entry steps down into a new child holding the entry
// node's item, a return entry steps back up to the parent and its node is not read. The entries
// A, B, D, return, return, C stand for A with the children B (holding D) and C.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "extensions/graph/item_traits.h"

namespace Extensions {

template <typename T>
class TreeNode;

template <typename T>
class TreeNodeList {
  public:
    using NodePtr = std::shared_ptr<TreeNode<T>>;

    int Count() const { return static_cast<int>(nodeList.size()); }
    const std::vector<NodePtr>& NodeList() const { return nodeList; }

    void Add(NodePtr item) { nodeList.push_back(std::move(item)); }
    void Add(NodePtr item, bool isReturnNode) {
        nodeList.push_back(std::move(item));
        SetReturnNode(Count() - 1, isReturnNode);
    }

    bool IsReturnNode(int index) const {
        return std::find(returnNodeList.begin(), returnNodeList.end(), index) !=
               returnNodeList.end();
    }
    // Marks or unmarks the position; a position is recorded at most once.
    void SetReturnNode(int index, bool isReturnNode) {
        auto it = std::find(returnNodeList.begin(), returnNodeList.end(), index);
        if (isReturnNode && it == returnNodeList.end()) returnNodeList.push_back(index);
        if (!isReturnNode && it != returnNodeList.end()) returnNodeList.erase(it);
    }

    // Rebuilds the walk as a new tree and returns its root, or none when the list is empty. Only
    // the entries' items are read. An ordinary entry without a node fails with the missing-object
    // error; a walk that climbs above the root and then goes on fails with the invalid-operation
    // error "The walk returns above the root of the tree.".
    NodePtr ConvertToTree() const;

  private:
    std::vector<NodePtr> nodeList;
    std::vector<int> returnNodeList;
};

template <typename T>
typename TreeNodeList<T>::NodePtr TreeNodeList<T>::ConvertToTree() const {
    if (nodeList.empty()) return nullptr;
    const std::unordered_set<int> returns(returnNodeList.begin(), returnNodeList.end());
    auto itemOf = [this](std::size_t index) -> const T& {
        Detail::ThrowIfMissing(nodeList[index]);
        return nodeList[index]->Item();
    };
    NodePtr root = TreeNode<T>::Create(itemOf(0));
    NodePtr current = root;
    for (std::size_t i = 1; i < nodeList.size(); ++i) {
        if (!current) {
            throw engine::InvalidOperationException("The walk returns above the root of the tree.");
        }
        if (returns.contains(static_cast<int>(i))) {
            current = current->ParentNode();
        } else {
            current = current->AddChild(itemOf(i));
        }
    }
    return root;
}

}  // namespace Extensions

// ConvertToTree needs the whole node type.
#include "extensions/graph/tree_node.h"
