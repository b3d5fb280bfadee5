#pragma once
// A graph held as a list of nodes with weighted adjacency lists. It holds structure only; search
// and path algorithms are the caller's. Nothing checks that edge ends belong to the graph or that
// an edge exists already: parallel edges are allowed.
//
// Edges make reference cycles between shared nodes. When the graph is destroyed it breaks the
// cycles among the nodes that nothing outside the graph can reach any more, so they are freed;
// nodes (and neighbour lists) still held elsewhere keep all their edges. Cycles among nodes that
// were never reachable from a graph are their holder's to break.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "extensions/graph/graph_node.h"
#include "extensions/graph/item_traits.h"

namespace Extensions {

template <typename T>
class Graph {
  public:
    using Node = GraphNode<T>;
    using NodePtr = typename Node::Ptr;
    using NodeList = typename Node::NodeList;
    using NodeListPtr = typename Node::NodeListPtr;

    Graph() : nodeSet(std::make_shared<NodeList>()) {}
    // Adopts the given list itself, not a copy; a missing list gives an empty graph.
    explicit Graph(NodeListPtr nodes)
        : nodeSet(nodes ? std::move(nodes) : std::make_shared<NodeList>()) {}
    ~Graph() { ReleaseUnreachableCycles(); }

    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    // Takes the other graph's node list; the other graph is left empty.
    Graph(Graph&& other) : nodeSet(std::exchange(other.nodeSet, std::make_shared<NodeList>())) {}
    Graph& operator=(Graph&& other) {
        if (this != &other) {
            auto fresh = std::make_shared<NodeList>();
            ReleaseUnreachableCycles();
            nodeSet = std::exchange(other.nodeSet, std::move(fresh));
        }
        return *this;
    }

    void AddNode(NodePtr node) {
        if (!node) throw engine::ArgumentNullException("Value cannot be null.", "node");
        nodeSet->push_back(std::move(node));
    }
    // Appends a new node holding the value and returns it.
    NodePtr AddNode(T value) {
        auto node = Node::Create(std::move(value));
        nodeSet->push_back(node);
        return node;
    }

    void AddDirectedEdge(const NodePtr& from, const NodePtr& to, int cost) {
        CheckEnds(from, to);
        from->Neighbors().push_back(to);
        from->Costs().push_back(cost);
    }
    void AddUndirectedEdge(const NodePtr& from, const NodePtr& to, int cost) {
        CheckEnds(from, to);
        from->Neighbors().push_back(to);
        from->Costs().push_back(cost);
        to->Neighbors().push_back(from);
        to->Costs().push_back(cost);
    }

    // True at the first node whose value equals the given one by the node value's own equality
    // test. A node with a missing value met before that fails with the missing-object error.
    bool Contains(const T& value) const {
        for (const auto& node : *nodeSet) {
            Detail::ThrowIfMissing(node);
            if (Detail::ItemEqualsOn(node->Value(), value)) return true;
        }
        return false;
    }

    // Removes the last node whose value equals the given one, and from every remaining node the
    // first edge toward it together with its cost; the removed node's own edges go with it.
    // Answers false, changing nothing, when no node holds the value. A node that has the removed
    // node as a neighbour but no cost at that position (one built with a neighbour list) fails
    // with the index error, and the graph is left as it was.
    bool Remove(const T& value);

    NodeList& Nodes() { return *nodeSet; }
    const NodeList& Nodes() const { return *nodeSet; }
    int Count() const { return static_cast<int>(nodeSet->size()); }

    // Enumeration yields the nodes' values in list order.
    template <typename NodeIterator, typename Ref>
    class ValueIterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        ValueIterator() = default;
        explicit ValueIterator(NodeIterator it) : it(it) {}
        reference operator*() const {
            Detail::ThrowIfMissing(*it);
            return (*it)->Value();
        }
        ValueIterator& operator++() {
            ++it;
            return *this;
        }
        ValueIterator operator++(int) {
            ValueIterator copy = *this;
            ++it;
            return copy;
        }
        bool operator==(const ValueIterator& other) const { return it == other.it; }

      private:
        NodeIterator it{};
    };
    using iterator = ValueIterator<typename NodeList::iterator, T&>;
    using const_iterator = ValueIterator<typename NodeList::const_iterator, const T&>;
    iterator begin() { return iterator(nodeSet->begin()); }
    iterator end() { return iterator(nodeSet->end()); }
    const_iterator begin() const { return const_iterator(nodeSet->cbegin()); }
    const_iterator end() const { return const_iterator(nodeSet->cend()); }

  private:
    static void CheckEnds(const NodePtr& from, const NodePtr& to) {
        if (!from) throw engine::ArgumentNullException("Value cannot be null.", "from");
        if (!to) throw engine::ArgumentNullException("Value cannot be null.", "to");
    }

    void ReleaseUnreachableCycles() noexcept;

    NodeListPtr nodeSet;
};

template <typename T>
bool Graph<T>::Remove(const T& value) {
    NodeList& nodes = *nodeSet;
    const Node* found = nullptr;
    for (const auto& node : nodes) {
        Detail::ThrowIfMissing(node);
        if (Detail::ItemEqualsOn(node->Value(), value)) found = node.get();
    }
    if (!found) return false;

    // The edits are worked out on copies first so that a failure leaves the graph untouched.
    // Neighbour lists may be shared between nodes, so the copies are kept per list.
    auto position = std::find_if(nodes.begin(), nodes.end(),
                                 [found](const NodePtr& n) { return n.get() == found; });
    std::unordered_map<const NodeList*, NodeList> listEdits;
    std::vector<std::pair<Node*, std::vector<int>>> costEdits;
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        if (it == position || !it->get()) continue;
        Node& node = **it;
        if (!node.neighbors) continue;
        auto edit = listEdits.find(node.neighbors.get());
        const NodeList& current = edit != listEdits.end() ? edit->second : *node.neighbors;
        auto hit = std::find_if(current.begin(), current.end(),
                                [found](const NodePtr& n) { return n.get() == found; });
        if (hit == current.end()) continue;
        const auto index = static_cast<std::size_t>(hit - current.begin());

        auto costEdit = std::find_if(costEdits.begin(), costEdits.end(),
                                     [&node](const auto& e) { return e.first == &node; });
        const std::vector<int>& costs = costEdit != costEdits.end() ? costEdit->second : node.costs;
        if (index >= costs.size()) {
            throw engine::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.",
                "index");
        }
        if (edit == listEdits.end()) {
            edit = listEdits.emplace(node.neighbors.get(), *node.neighbors).first;
        }
        edit->second.erase(edit->second.begin() + static_cast<std::ptrdiff_t>(index));
        if (costEdit == costEdits.end()) {
            costEdits.emplace_back(&node, node.costs);
            costEdit = std::prev(costEdits.end());
        }
        costEdit->second.erase(costEdit->second.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Commit. The removed node is kept alive until the edges toward it are gone.
    NodePtr removed = *position;
    nodes.erase(position);
    for (auto& [node, costs] : costEdits) node->costs.swap(costs);
    for (const auto& node : nodes) {
        if (!node || !node->neighbors) continue;
        auto edit = listEdits.find(node->neighbors.get());
        if (edit != listEdits.end()) node->neighbors->swap(edit->second);
        if (edit != listEdits.end()) listEdits.erase(edit);
    }
    return true;
}

template <typename T>
void Graph<T>::ReleaseUnreachableCycles() noexcept {
    if (!nodeSet) return;
    // A small mark-and-sweep over what the graph reaches: a node or a neighbour list that has more
    // owners than the references counted inside this structure is held from outside, and so is
    // everything it reaches. The rest is garbage kept alive only by its own cycles.
    struct Entry {
        long internalRefs = 0;
        long useCount = 0;
        bool marked = false;
    };
    std::unordered_map<const Node*, Entry> nodeEntries;
    std::unordered_map<const NodeList*, Entry> listEntries;
    std::vector<const NodeList*> pending{nodeSet.get()};
    listEntries[nodeSet.get()] = Entry{1, nodeSet.use_count(), false};
    std::vector<const NodeList*> lists;
    while (!pending.empty()) {
        const NodeList* list = pending.back();
        pending.pop_back();
        lists.push_back(list);
        for (const auto& node : *list) {
            if (!node) continue;
            auto [entry, fresh] = nodeEntries.try_emplace(node.get());
            entry->second.internalRefs += 1;
            if (!fresh) continue;
            entry->second.useCount = node.use_count();
            if (!node->neighbors) continue;
            auto [listEntry, freshList] = listEntries.try_emplace(node->neighbors.get());
            listEntry->second.internalRefs += 1;
            if (freshList) {
                listEntry->second.useCount = node->neighbors.use_count();
                pending.push_back(node->neighbors.get());
            }
        }
    }

    std::vector<const NodeList*> marking;
    auto markList = [&](const NodeList* list) {
        Entry& entry = listEntries[list];
        if (!entry.marked) {
            entry.marked = true;
            marking.push_back(list);
        }
    };
    auto markNode = [&](const Node* node) {
        Entry& entry = nodeEntries[node];
        if (entry.marked) return;
        entry.marked = true;
        if (node->neighbors) markList(node->neighbors.get());
    };
    for (const auto& [list, entry] : listEntries) {
        if (entry.useCount > entry.internalRefs) markList(list);
    }
    for (const auto& [node, entry] : nodeEntries) {
        if (entry.useCount > entry.internalRefs) markNode(node);
    }
    while (!marking.empty()) {
        const NodeList* list = marking.back();
        marking.pop_back();
        for (const auto& node : *list) {
            if (node) markNode(node.get());
        }
    }

    // Detach the unreachable nodes' lists first and free them afterwards, so that no node dies
    // while the walk above still points at it.
    std::vector<NodeListPtr> detached;
    for (const NodeList* list : lists) {
        for (const auto& node : *list) {
            if (node && !nodeEntries[node.get()].marked && node->neighbors) {
                detached.push_back(std::move(node->neighbors));
            }
        }
    }
    detached.clear();
}

}  // namespace Extensions
