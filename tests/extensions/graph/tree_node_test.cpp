/*
 * Exercises a tree of shared nodes and the flat list a tree can be turned into and rebuilt from. A
 * walk lists nodes in pre-order, and marked return entries each mean one step back up, which is
 * what lets the list describe the shape. A parent holds its children, but a child does not keep
 * its parent alive, so tests must hold on to the root. Parse and Shape translate between trees and
 * a short text notation, so most expectations are written as text.
 */
#include "extensions/graph/tree_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "extensions/graph/tree_node_list.h"

namespace {

using Extensions::TreeNode;
using Extensions::TreeNodeList;
using Node = TreeNode<std::u16string>;
using NodePtr = Node::Ptr;

// "A(B(D),C)": the items and shape of a tree.
std::u16string Shape(const NodePtr& node) {
    std::u16string text = node->Item();
    if (node->IsLeaf()) return text;
    text += u"(";
    for (std::size_t i = 0; i < node->ChildrenNodes().size(); ++i) {
        if (i > 0) text += u",";
        text += Shape(node->ChildrenNodes()[i]);
    }
    return text + u")";
}

// Builds a tree from the same notation, so tables can list shapes.
NodePtr Parse(const std::u16string& text) {
    std::size_t pos = 0;
    // Reads up to the next bracket or comma and leaves the position on that character for the main
    // loop.
    auto item = [&] {
        std::size_t start = pos;
        while (pos < text.size() && text[pos] != u'(' && text[pos] != u')' && text[pos] != u',') {
            ++pos;
        }
        return text.substr(start, pos - start);
    };
    NodePtr root = Node::Create(item());
    // New nodes are added under current, while last is the node finished most recently, the one an
    // opening bracket would descend into.
    NodePtr current = root;
    NodePtr last = root;
    while (pos < text.size()) {
        const char16_t c = text[pos++];
        if (c == u'(') {
            current = last;
            last = current->AddChild(item());
        } else if (c == u',') {
            last = current->AddChild(item());
        } else {
            // For "A(B(D),C)" the first closing bracket makes B the last node and A the current
            // one, so the comma adds C under A. The final bracket leaves current null, which is
            // fine because the text ends there.
            last = current;
            current = current->ParentNode();
        }
    }
    return root;
}

std::vector<std::u16string> Items(const std::vector<NodePtr>& nodes) {
    std::vector<std::u16string> items;
    // Return entries hold no node, so they get a visible marker instead of being dereferenced.
    for (const auto& n : nodes) items.push_back(n ? n->Item() : u"<return>");
    return items;
}

TEST(TreeNode, RootsLeavesLevelsAndParents) {
    auto root = Node::Create(u"r");
    EXPECT_TRUE(root->IsRoot());
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(root->Level(), 0);
    EXPECT_EQ(root->Parent(), u"");
    EXPECT_EQ(root->ParentNode(), nullptr);

    auto child = root->AddChild(u"c");
    auto grandchild = child->AddChild(u"g");
    EXPECT_FALSE(root->IsLeaf());
    EXPECT_FALSE(child->IsRoot());
    EXPECT_EQ(child->Level(), 1);
    EXPECT_EQ(grandchild->Level(), 2);
    EXPECT_EQ(grandchild->Parent(), u"c");
    EXPECT_EQ(grandchild->ParentNode(), child);
    EXPECT_EQ(TreeNode<int>::Create()->Item(), 0);
}

TEST(TreeNode, ChildrenGiveItemsInOrderAndRemovedChildrenKeepTheirParent) {
    auto root = Node::Create(u"r");
    auto a = root->AddChild(u"a");
    root->AddChild(u"b");
    std::vector<std::u16string> items = root->Children();
    EXPECT_EQ(items, (std::vector<std::u16string>{u"a", u"b"}));
    items.clear();  // a copy: the tree keeps its children
    EXPECT_EQ(root->ChildrenNodes().size(), 2u);

    // Clearing the children does not reset their parent link: the detached node still reports its
    // old parent and level as long as that parent lives.
    root->RemoveChildren();
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(a->ParentNode(), root);
    EXPECT_EQ(a->Level(), 1);
}

TEST(TreeNode, AChildWhoseParentIsGoneCountsAsARoot) {
    // The parent is a temporary that dies at the end of this statement, and the child's link does
    // not keep it alive.
    NodePtr orphan = Node::Create(u"gone")->AddChild(u"child");
    EXPECT_TRUE(orphan->IsRoot());
    EXPECT_EQ(orphan->Level(), 0);
}

TEST(TreeNode, TextNamesTheItemTypeAndTheItem) {
    EXPECT_EQ(TreeNode<int>::Create(5)->ToString(), u"TreeNode<Int32>: 5");
    EXPECT_EQ(Node::Create(u"abc")->ToString(), u"TreeNode<String>: abc");
    EXPECT_EQ(TreeNode<std::shared_ptr<int>>::Create(std::make_shared<int>(3))->ToString(),
              u"TreeNode<Int32>: 3");
    // A missing item is an error here and is not printed as "null".
    EXPECT_THROW(TreeNode<std::shared_ptr<int>>::Create()->ToString(),
                 engine::MissingObjectException);
}

TEST(TreeNode, ListsAndEnumeratesTheSubtreeInPreOrder) {
    auto a = Parse(u"A(B(D),C)");
    ASSERT_EQ(Shape(a), u"A(B(D),C)");
    const auto list = a->ConvertToList();
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"A", u"B", u"D", u"C"}));
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], a->ChildrenNodes()[0]);

    // Iterating the node must visit the very same nodes in the same order as the list.
    std::vector<NodePtr> enumerated;
    for (const auto& node : *a) enumerated.push_back(node);
    EXPECT_EQ(enumerated, list);

    // A walk started at an inner node stays within its subtree and does not go on to the sibling
    // C.
    EXPECT_EQ(Items(a->ChildrenNodes()[0]->ConvertToList()),
              (std::vector<std::u16string>{u"B", u"D"}));
}

TEST(TreeNodeList, RebuildsTheTreeFromAWalkWithReturnEntries) {
    TreeNodeList<std::u16string> walk;
    // After A, B and D the position is at D. The two return entries climb to B and then to A, so C
    // is attached under A.
    for (const char16_t* item : {u"A", u"B", u"D"}) walk.Add(Node::Create(item));
    walk.Add(nullptr, true);
    walk.Add(nullptr, true);
    walk.Add(Node::Create(u"C"));
    auto source = walk.NodeList()[1];
    auto root = walk.ConvertToTree();
    EXPECT_EQ(Shape(root), u"A(B(D),C)");
    EXPECT_TRUE(root->IsRoot());
    // A new tree: the entries' nodes are only read.
    EXPECT_NE(root->ChildrenNodes()[0], source);
    EXPECT_TRUE(source->IsLeaf());
}

TEST(TreeNodeList, ReturnEntriesAfterEachLeafRoundTripEveryShape) {
    const std::u16string shapes[] = {
        u"A",
        u"A(B)",
        u"A(B(C(D)))",
        u"A(B,C,D)",
        u"A(B(D),C)",
        u"A(B(D(E)),C)",
        u"A(B(C(D)),E(F),G(H,I))",
        u"A(A(A),A(A,A))",
    };
    for (const auto& shape : shapes) {
        auto tree = Parse(shape);
        // Checks the parser first, so that a mistake there is not taken for a conversion error.
        ASSERT_EQ(Shape(tree), shape);
        const auto list = tree->ConvertToListWithReturnNodes();
        EXPECT_EQ(Shape(list.ConvertToTree()), shape);
    }
}

TEST(TreeNodeList, WalkListsTheSameNodesWithMarkedReturnsAndNoneAtTheEnd) {
    auto tree = Parse(u"A(B(D),C(E))");
    const auto list = tree->ConvertToListWithReturnNodes();
    // The two returns climb from D to B and from B to A. Nothing follows E, because no later node
    // needs the climb.
    EXPECT_EQ(Items(list.NodeList()), (std::vector<std::u16string>{u"A", u"B", u"D", u"<return>",
                                                                   u"<return>", u"C", u"E"}));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.IsReturnNode(i), i == 3 || i == 4) << i;
    }
    // The list refers to the tree's own nodes, not to copies.
    EXPECT_EQ(list.NodeList()[2], tree->ChildrenNodes()[0]->ChildrenNodes()[0]);
}

TEST(TreeNodeList, ReturnMarksAreRecordedOnce) {
    TreeNodeList<std::u16string> list;
    for (int i = 0; i < 5; ++i) list.Add(Node::Create(u"x"));
    list.SetReturnNode(3, true);
    // Marking the same index twice must leave one mark, which the single unmarking below then
    // clears.
    list.SetReturnNode(3, true);
    EXPECT_TRUE(list.IsReturnNode(3));
    list.SetReturnNode(3, false);
    EXPECT_FALSE(list.IsReturnNode(3));  // a second copy would have kept it marked
    list.SetReturnNode(2, false);
    EXPECT_FALSE(list.IsReturnNode(2));

    // The mark applies to the index the new entry receives, here 5.
    list.Add(Node::Create(u"y"), true);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_TRUE(list.IsReturnNode(5));
    list.Add(Node::Create(u"z"), false);
    EXPECT_FALSE(list.IsReturnNode(6));
}

TEST(TreeNodeList, EmptyAndUnbalancedWalks) {
    EXPECT_EQ(TreeNodeList<std::u16string>().ConvertToTree(), nullptr);

    TreeNodeList<std::u16string> trailing;  // climbing off the root at the very end is harmless
    trailing.Add(Node::Create(u"A"));
    trailing.Add(nullptr, true);
    EXPECT_EQ(Shape(trailing.ConvertToTree()), u"A");

    TreeNodeList<std::u16string> above;
    above.Add(Node::Create(u"A"));
    above.Add(nullptr, true);
    // After the return there is no current node, so B has nowhere to go. The same return was
    // harmless above because no node followed it.
    above.Add(Node::Create(u"B"));
    try {
        above.ConvertToTree();
        FAIL() << "expected the invalid-operation error";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The walk returns above the root of the tree.");
    }

    TreeNodeList<std::u16string> missing;
    missing.Add(Node::Create(u"A"));
    // A null entry without the return mark is not a climb but a missing node, so rebuilding
    // throws.
    missing.Add(nullptr);
    EXPECT_THROW(missing.ConvertToTree(), engine::MissingObjectException);
}

}  // namespace
