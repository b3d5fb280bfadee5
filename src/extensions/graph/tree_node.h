#pragma once
// A node of a tree: an item, its children in order and a link to its parent. Nodes are shared
// objects created through Create; a node owns its children, and the link to the parent is weak,
// so a tree lives as long as something holds its root (or a subtree's top). A node whose parent
// is gone counts as a root.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "extensions/graph/item_traits.h"

namespace Extensions {

template <typename T>
class TreeNodeList;

template <typename T>
class TreeNode : public std::enable_shared_from_this<TreeNode<T>> {
    struct Token {
        explicit Token() = default;
    };

  public:
    using Ptr = std::shared_ptr<TreeNode<T>>;

    // Only through Create, which makes the node a shared object.
    TreeNode(Token, T item) : item(std::move(item)) {}
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // A node holding the default value of T.
    static Ptr Create() { return std::make_shared<TreeNode>(Token{}, T()); }
    static Ptr Create(T item) { return std::make_shared<TreeNode>(Token{}, std::move(item)); }

    const T& Item() const { return item; }
    T& Item() { return item; }
    void SetItem(T value) { item = std::move(value); }

    // A new list of the children's items, in child order.
    std::vector<T> Children() const {
        std::vector<T> items;
        items.reserve(children.size());
        for (const auto& child : children) items.push_back(child->item);
        return items;
    }
    const std::vector<Ptr>& ChildrenNodes() const { return children; }

    bool IsLeaf() const { return children.empty(); }
    bool IsRoot() const { return parent.expired(); }
    // 0 for a root, else the parent's level + 1.
    int Level() const {
        int level = 0;
        for (Ptr p = parent.lock(); p; p = p->parent.lock()) ++level;
        return level;
    }
    // The parent's item, or the default value of T for a root.
    T Parent() const {
        Ptr p = parent.lock();
        return p ? p->item : T();
    }
    Ptr ParentNode() const { return parent.lock(); }

    // Creates a child holding the item, appends it and returns it.
    Ptr AddChild(T childItem) {
        Ptr child = Create(std::move(childItem));
        child->parent = this->weak_from_this();
        children.push_back(child);
        return child;
    }
    // Empties the children list; the removed nodes keep their link to this node.
    void RemoveChildren() { children.clear(); }

    // "TreeNode<Int32>: 5". A missing item fails with the missing-object error.
    std::u16string ToString() const {
        Detail::ThrowIfMissing(item);
        return u"TreeNode<" + Detail::TypeName<T>() + u">: " + Detail::DefaultText(item);
    }

    // The nodes of the subtree in pre-order: this node, then each child's subtree in child order.
    std::vector<Ptr> ConvertToList() const {
        std::vector<Ptr> nodes;
        Walk([&nodes](const Ptr& node, int) { nodes.push_back(node); });
        return nodes;
    }

    // The same walk as ConvertToList, with return entries after each leaf: as many as the levels
    // the walk climbs before the next node, none after the last. TreeNodeList::ConvertToTree of
    // the result rebuilds a tree of the same shape and items.
    TreeNodeList<T> ConvertToListWithReturnNodes() const;

    // Enumeration walks a snapshot of ConvertToList().
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Ptr;
        using difference_type = std::ptrdiff_t;
        using reference = const Ptr&;
        iterator() = default;
        iterator(std::shared_ptr<const std::vector<Ptr>> nodes, std::size_t index)
            : nodes(std::move(nodes)), index(index) {}
        reference operator*() const { return (*nodes)[index]; }
        iterator& operator++() {
            ++index;
            return *this;
        }
        iterator operator++(int) {
            iterator copy = *this;
            ++index;
            return copy;
        }
        bool operator==(const iterator& other) const {
            if (AtEnd() || other.AtEnd()) return AtEnd() == other.AtEnd();
            return nodes == other.nodes && index == other.index;
        }

      private:
        bool AtEnd() const { return !nodes || index >= nodes->size(); }
        std::shared_ptr<const std::vector<Ptr>> nodes;
        std::size_t index = 0;
    };
    iterator begin() const {
        return iterator(std::make_shared<const std::vector<Ptr>>(ConvertToList()), 0);
    }
    iterator end() const { return iterator(); }

  private:
    // Pre-order by an explicit stack, children pushed last to first, a node met twice skipped;
    // visit gets each node with its depth below this one.
    template <typename Visit>
    void Walk(Visit&& visit) const {
        Ptr self = std::const_pointer_cast<TreeNode>(this->shared_from_this());
        std::vector<std::pair<Ptr, int>> stack{{self, 0}};
        std::unordered_set<const TreeNode*> visited;
        while (!stack.empty()) {
            auto [node, depth] = std::move(stack.back());
            stack.pop_back();
            visited.insert(node.get());
            visit(node, depth);
            for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
                if (!visited.contains(it->get())) stack.emplace_back(*it, depth + 1);
            }
        }
    }

    T item;
    std::weak_ptr<TreeNode> parent;
    std::vector<Ptr> children;
};

}  // namespace Extensions

#include "extensions/graph/tree_node_list.h"

namespace Extensions {

template <typename T>
TreeNodeList<T> TreeNode<T>::ConvertToListWithReturnNodes() const {
    std::vector<std::pair<Ptr, int>> walk;
    Walk([&walk](const Ptr& node, int depth) { walk.emplace_back(node, depth); });
    TreeNodeList<T> list;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        list.Add(walk[i].first);
        if (i + 1 == walk.size()) break;
        // The next node hangs below the ancestor one level above it.
        for (int climb = walk[i].second - walk[i + 1].second + 1; climb > 0; --climb) {
            list.Add(nullptr, true);
        }
    }
    return list;
}

}  // namespace Extensions
