/*
 * Exercises a graph whose nodes are shared pointers, each holding a list of neighbours and a
 * parallel list of costs: the edge at position i is neighbour i with cost i. The tests cover
 * adding, searching and removing nodes, lists shared between owners, and what happens to linked
 * nodes when a graph goes away. Linked nodes hold each other alive, so the graph has to break
 * those cycles itself, but only for nodes that nobody outside can still reach. Weak pointers
 * observe whether a node was freed without keeping it alive.
 */
#include "extensions/graph/graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace {

using Extensions::Graph;
using Extensions::GraphNode;
using Node = GraphNode<std::u16string>;
using NodePtr = Node::Ptr;

std::vector<std::u16string> Values(const Graph<std::u16string>& graph) {
    return {graph.begin(), graph.end()};
}

TEST(GraphNode, ListsAreCreatedOnFirstUseAndAdoptedListsAreShared) {
    auto plain = Node::Create(u"a");
    EXPECT_TRUE(plain->Neighbors().empty());
    EXPECT_TRUE(plain->Costs().empty());

    auto list = std::make_shared<Node::NodeList>(Node::NodeList{Node::Create(u"b")});
    auto adopting = Node::Create(u"c", list);
    // Comparing addresses proves that the node uses the given list itself, not an equal copy.
    EXPECT_EQ(&adopting->Neighbors(), list.get());
    EXPECT_TRUE(adopting->Costs().empty());  // neighbours without costs

    adopting->SetValue(u"d");
    EXPECT_EQ(adopting->Value(), u"d");
    EXPECT_EQ(GraphNode<int>().Value(), 0);
}

TEST(Graph, AddsNodesAndEnumeratesTheirValuesInOrder) {
    Graph<std::u16string> graph;
    auto a = Node::Create(u"a");
    graph.AddNode(a);
    // Adding a value creates the node and returns it, while the call above adds an existing node.
    // Equal values are allowed, as the second "a" shows.
    auto b = graph.AddNode(u"b");
    graph.AddNode(u"a");
    EXPECT_EQ(graph.Count(), 3);
    EXPECT_EQ(Values(graph), (std::vector<std::u16string>{u"a", u"b", u"a"}));
    EXPECT_EQ(graph.Nodes()[0], a);
    EXPECT_EQ(graph.Nodes()[1], b);
    // The empty pointer is typed so that the overload taking a node is chosen.
    EXPECT_THROW(graph.AddNode(NodePtr()), engine::ArgumentNullException);
}

TEST(Graph, AdoptsTheGivenListItself) {
    auto list = std::make_shared<Node::NodeList>();
    Graph<std::u16string> graph(list);
    // Pushing to the list after the graph was built must show up in the graph, since both use one
    // list.
    list->push_back(Node::Create(u"x"));
    EXPECT_EQ(graph.Count(), 1);
    EXPECT_EQ(&graph.Nodes(), list.get());

    // A missing list gives an empty graph rather than an error.
    Graph<std::u16string> fromMissing(nullptr);
    EXPECT_EQ(fromMissing.Count(), 0);
}

// The two nodes point at each other, so reference counts alone would never free them. That makes
// this graph a useful subject for the move tests.
Graph<std::u16string> TwoLinkedNodes() {
    Graph<std::u16string> graph;
    auto a = graph.AddNode(u"a");
    auto b = graph.AddNode(u"b");
    graph.AddUndirectedEdge(a, b, 1);
    return graph;
}

TEST(Graph, MovingHandsTheNodesOver) {
    Graph<std::u16string> moved = TwoLinkedNodes();
    Graph<std::u16string> target(std::move(moved));
    // The source must stay usable after the move and report no nodes.
    EXPECT_EQ(moved.Count(), 0);
    EXPECT_EQ(Values(target), (std::vector<std::u16string>{u"a", u"b"}));

    // The weak pointer lets the check below see whether assignment broke the old cycle.
    std::weak_ptr<Node> old = target.Nodes()[0];
    target = TwoLinkedNodes();  // the old, linked nodes are freed
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(target.Count(), 2);
}

TEST(Graph, EdgesCarryTheirCostsAndMayRepeat) {
    Graph<std::u16string> graph;
    auto a = graph.AddNode(u"a");
    auto b = graph.AddNode(u"b");
    // An undirected edge is stored as two directed ones, one in each node, both with the same
    // cost.
    graph.AddUndirectedEdge(a, b, 5);
    EXPECT_EQ(a->Neighbors(), Node::NodeList{b});
    EXPECT_EQ(a->Costs(), std::vector<int>{5});
    EXPECT_EQ(b->Neighbors(), Node::NodeList{a});
    EXPECT_EQ(b->Costs(), std::vector<int>{5});

    // A second edge to the same neighbour is appended, not merged, and leaves b unchanged.
    graph.AddDirectedEdge(a, b, 7);
    EXPECT_EQ(a->Neighbors(), (Node::NodeList{b, b}));
    EXPECT_EQ(a->Costs(), (std::vector<int>{5, 7}));
    EXPECT_EQ(b->Costs(), std::vector<int>{5});

    EXPECT_THROW(graph.AddDirectedEdge(nullptr, b, 1), engine::ArgumentNullException);
    EXPECT_THROW(graph.AddUndirectedEdge(a, nullptr, 1), engine::ArgumentNullException);
}

TEST(Graph, ContainsComparesValues) {
    Graph<std::u16string> graph;
    graph.AddNode(u"a");
    graph.AddNode(u"b");
    EXPECT_TRUE(graph.Contains(u"b"));
    EXPECT_FALSE(graph.Contains(u"c"));
}

TEST(Graph, MissingNodeValuesFailContainsAndRemove) {
    Graph<std::shared_ptr<int>> graph;
    graph.AddNode(std::make_shared<int>(1));
    graph.AddNode(std::shared_ptr<int>());
    EXPECT_TRUE(graph.Contains(std::make_shared<int>(1)));  // found before the missing value
    // The search passes 1 without a match and then reaches the missing value, which cannot be
    // compared.
    EXPECT_THROW(graph.Contains(std::make_shared<int>(2)), engine::MissingObjectException);
    // Remove looks from the end, so it meets the missing value before the 1 that would match. It
    // throws without having removed anything.
    EXPECT_THROW(graph.Remove(std::make_shared<int>(1)), engine::MissingObjectException);
    EXPECT_EQ(graph.Count(), 2);
}

// a -> x (first), b <-> x (second), c -> x twice; x and y share the value "x".
struct RemovalFixture : ::testing::Test {
    // Members are initialised in declaration order: the graph must come before the nodes, and the
    // nodes enter it as a, x, b, x, c.
    Graph<std::u16string> graph;
    NodePtr a = graph.AddNode(u"a");
    NodePtr first = graph.AddNode(u"x");
    NodePtr b = graph.AddNode(u"b");
    NodePtr second = graph.AddNode(u"x");
    NodePtr c = graph.AddNode(u"c");
    void SetUp() override {
        // Afterwards a holds {first, second} with costs {1, 2}, b holds {second} with {3}, and c
        // holds {second, a, second} with {4, 5, 6}. The two edges from c to the same node show how
        // many of them a removal takes.
        graph.AddDirectedEdge(a, first, 1);
        graph.AddDirectedEdge(a, second, 2);
        graph.AddUndirectedEdge(b, second, 3);
        graph.AddDirectedEdge(c, second, 4);
        graph.AddDirectedEdge(c, a, 5);
        graph.AddDirectedEdge(c, second, 6);
    }
};

TEST_F(RemovalFixture, RemovesTheLastEqualNodeAndTheFirstEdgeTowardItEverywhere) {
    // The last "x" is the node called second. Each remaining node loses at most one edge to it,
    // together with the cost at the same position.
    ASSERT_TRUE(graph.Remove(u"x"));
    EXPECT_EQ(graph.Nodes(), (Node::NodeList{a, first, b, c}));
    EXPECT_EQ(a->Neighbors(), Node::NodeList{first});
    EXPECT_EQ(a->Costs(), std::vector<int>{1});
    EXPECT_TRUE(b->Neighbors().empty());
    EXPECT_TRUE(b->Costs().empty());
    EXPECT_EQ(c->Neighbors(), (Node::NodeList{a, second}));  // only the first edge goes
    EXPECT_EQ(c->Costs(), (std::vector<int>{5, 6}));
    // The removed node keeps the edges it held itself.
    EXPECT_EQ(second->Neighbors(), Node::NodeList{b});

    // The remaining "x" is now the node called first, so a loses its last edge.
    ASSERT_TRUE(graph.Remove(u"x"));
    EXPECT_EQ(graph.Nodes(), (Node::NodeList{a, b, c}));
    EXPECT_TRUE(a->Neighbors().empty());
}

TEST_F(RemovalFixture, AbsentValueAnswersFalseAndChangesNothing) {
    EXPECT_FALSE(graph.Remove(u"zzz"));
    EXPECT_EQ(graph.Count(), 5);
    EXPECT_EQ(c->Neighbors(), (Node::NodeList{second, a, second}));
    EXPECT_EQ(c->Costs(), (std::vector<int>{4, 5, 6}));
}

TEST_F(RemovalFixture, NeighbourWithoutCostsFailsWithTheIndexErrorAndLeavesTheGraph) {
    // Built from a neighbour list: it has neighbours but no costs.
    auto list = std::make_shared<Node::NodeList>(Node::NodeList{a, second});
    auto costless = Node::Create(u"d", list);
    // The edge to second sits at position 1 of this list, but there is no cost at position 1 to
    // remove with it.
    graph.AddNode(costless);
    try {
        graph.Remove(u"x");
        FAIL() << "expected the index error";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "index");
    }
    // Nodes a, b and c come before the failing node, yet their edges are intact as well, so a
    // failed removal must leave no partial change.
    EXPECT_EQ(graph.Count(), 6);
    EXPECT_EQ(graph.Nodes()[3], second);
    EXPECT_EQ(a->Neighbors(), (Node::NodeList{first, second}));
    EXPECT_EQ(b->Neighbors(), Node::NodeList{second});
    EXPECT_EQ(c->Costs(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(*list, (Node::NodeList{a, second}));

    // Nodes that it does not point at can still go.
    EXPECT_TRUE(graph.Remove(u"c"));
    EXPECT_EQ(graph.Count(), 5);
}

TEST(Graph, SharedNeighbourListsLoseOneEntryPerNodeInTurn) {
    Graph<std::u16string> graph;
    auto target = graph.AddNode(u"t");
    // Both nodes share this neighbour list but keep their own costs. Removing t takes position 0
    // for p, dropping cost 1. The other entry then moves to position 0, where q finds it and drops
    // cost 3.
    auto list = std::make_shared<Node::NodeList>(Node::NodeList{target, target});
    auto p = Node::Create(u"p", list);
    auto q = Node::Create(u"q", list);
    p->Costs() = {1, 2};
    q->Costs() = {3, 4};
    graph.AddNode(p);
    graph.AddNode(q);
    ASSERT_TRUE(graph.Remove(u"t"));
    EXPECT_TRUE(list->empty());  // p took the first entry, q the one after it
    EXPECT_EQ(p->Costs(), std::vector<int>{2});
    EXPECT_EQ(q->Costs(), std::vector<int>{4});
}

TEST(Graph, DestroyingTheGraphFreesCyclesNobodyElseHolds) {
    std::weak_ptr<Node> a;
    std::weak_ptr<Node> b;
    std::weak_ptr<Node> outside;
    {
        Graph<std::u16string> graph;
        // These pointers are declared after the graph and so are released before it. When the
        // graph is destroyed, only the edges and the graph itself still hold the nodes.
        auto na = graph.AddNode(u"a");
        auto nb = graph.AddNode(u"b");
        auto nOutside = Node::Create(u"o");  // reached through an edge only
        graph.AddUndirectedEdge(na, nb, 1);
        graph.AddDirectedEdge(nb, nOutside, 2);
        graph.AddDirectedEdge(nOutside, na, 3);
        // An edge from a node to itself is the smallest cycle, and it must be broken too.
        graph.AddDirectedEdge(na, na, 4);
        a = na;
        b = nb;
        outside = nOutside;
    }
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
    EXPECT_TRUE(outside.expired());
}

TEST(Graph, NodesHeldElsewhereKeepTheirEdgesWhenTheGraphGoes) {
    NodePtr kept;
    std::weak_ptr<Node> unreachable;
    {
        Graph<std::u16string> graph;
        // This pointer outlives the graph. From it n and m can be reached, so their edges must
        // survive, while the node below linked only to itself must be freed.
        kept = graph.AddNode(u"k");
        auto n = graph.AddNode(u"n");
        auto m = graph.AddNode(u"m");
        graph.AddUndirectedEdge(kept, n, 1);
        graph.AddUndirectedEdge(n, m, 2);
        auto lone = graph.AddNode(u"lone");
        graph.AddUndirectedEdge(lone, lone, 3);
        unreachable = lone;
    }
    EXPECT_TRUE(unreachable.expired());
    ASSERT_EQ(kept->Neighbors().size(), 1u);
    NodePtr n = kept->Neighbors()[0];
    EXPECT_EQ(n->Value(), u"n");
    ASSERT_EQ(n->Neighbors().size(), 2u);
    EXPECT_EQ(n->Neighbors()[1]->Value(), u"m");
    EXPECT_EQ(n->Neighbors()[1]->Neighbors()[0], n);
    // The test itself now holds a cycle; break it so the leak checker stays quiet.
    n->Neighbors().clear();
    kept->Neighbors().clear();
}

TEST(Graph, ANodeListHeldElsewhereKeepsItsNodesIntact) {
    auto list = std::make_shared<Node::NodeList>();
    {
        // The test keeps its own pointer to the list, so the nodes are still in use when the graph
        // is destroyed and their edges must stay.
        Graph<std::u16string> graph(list);
        auto a = graph.AddNode(u"a");
        auto b = graph.AddNode(u"b");
        graph.AddUndirectedEdge(a, b, 1);
    }
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->Neighbors(), Node::NodeList{(*list)[1]});
    // Hand the nodes to a graph again so that their cycle is freed at the end.
    Graph<std::u16string> again(std::move(list));
}

}  // namespace
