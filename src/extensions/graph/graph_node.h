#pragma once
// A node of a weighted graph: a value, its neighbours and the cost of the edge to each of them
// (the cost at position i belongs to the neighbour at position i). Nodes are shared objects: a
// node that stands in two neighbour lists is one node.
#include <memory>
#include <utility>
#include <vector>

namespace Extensions {

template <typename T>
class Graph;

template <typename T>
class GraphNode {
  public:
    using Ptr = std::shared_ptr<GraphNode<T>>;
    using NodeList = std::vector<Ptr>;
    using NodeListPtr = std::shared_ptr<NodeList>;

    GraphNode() : data() {}
    explicit GraphNode(T value) : data(std::move(value)) {}
    // Adopts the given list itself, not a copy: the caller and the node share it. The costs stay
    // empty, so such a node has neighbours without costs.
    GraphNode(T value, NodeListPtr neighbors)
        : data(std::move(value)), neighbors(std::move(neighbors)) {}

    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    static Ptr Create() { return std::make_shared<GraphNode>(); }
    static Ptr Create(T value) { return std::make_shared<GraphNode>(std::move(value)); }
    static Ptr Create(T value, NodeListPtr neighbors) {
        return std::make_shared<GraphNode>(std::move(value), std::move(neighbors));
    }

    const T& Value() const { return data; }
    T& Value() { return data; }
    void SetValue(T value) { data = std::move(value); }

    // The neighbour list, created empty on first use when the node has none.
    NodeList& Neighbors() const {
        if (!neighbors) neighbors = std::make_shared<NodeList>();
        return *neighbors;
    }
    std::vector<int>& Costs() { return costs; }
    const std::vector<int>& Costs() const { return costs; }

  private:
    friend class Graph<T>;

    T data;
    mutable NodeListPtr neighbors;
    std::vector<int> costs;
};

}  // namespace Extensions
